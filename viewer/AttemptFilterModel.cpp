#include "viewer/AttemptFilterModel.h"

#include "platform/CodePage.h"
#include "reading/TextOrder.h"
#include "viewer/AttemptTableModel.h"

namespace viewer {

TAttemptFilterModel::TAttemptFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {}

void TAttemptFilterModel::setSourceModel(QAbstractItemModel* model) {
    table_ = qobject_cast<TAttemptTableModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

void TAttemptFilterModel::SetGroup(std::optional<std::string> group) {
    group_ = std::move(group);
    invalidateFilter();
}

void TAttemptFilterModel::SetDateRange(std::optional<int> firstDay, std::optional<int> lastDay) {
    firstDay_ = firstDay;
    lastDay_ = lastDay;
    invalidateFilter();
}

void TAttemptFilterModel::SetSurname(const QString& surname) {
    surname_ = platform::Utf8ToWindows1251(surname.toStdString());
    invalidateFilter();
}

bool TAttemptFilterModel::Filtering() const {
    return group_ || firstDay_ || lastDay_ || !surname_.empty();
}

std::vector<int> TAttemptFilterModel::SelectedRows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    for (int i = 0; i < rowCount(); ++i) {
        rows.push_back(mapToSource(index(i, 0)).row());
    }
    return rows;
}

bool TAttemptFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    if (table_ == nullptr || !Filtering()) {
        return true;
    }
    const reading::TJournalRow& row = table_->Row(sourceRow);
    if (row.Kind != reading::TRowKind::Attempt) {
        return false;
    }
    if (group_ && (!row.HasNameParts || row.Group != *group_)) {
        return false;
    }
    if (firstDay_ || lastDay_) {
        if (!row.Date.Valid()) {
            return false;
        }
        const int day = row.Date.DayNumber();
        if ((firstDay_ && day < *firstDay_) || (lastDay_ && day > *lastDay_)) {
            return false;
        }
    }
    // The surname is the first thing the student typed, whether or not the line splits into
    // four words.
    return reading::StartsWithIgnoringCase(row.StudentLine, surname_);
}

bool TAttemptFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (table_ == nullptr) {
        return QSortFilterProxyModel::lessThan(left, right);
    }
    const int order = table_->Compare(left.row(), right.row(), left.column());
    return order != 0 ? order < 0 : left.row() < right.row();
}

} // namespace viewer
