#include "viewer/AttemptTableModel.h"

#include "reading/DisplayText.h"
#include "reading/TextOrder.h"

#include <QBrush>
#include <QFileInfo>
#include <QFont>
#include <limits>

namespace viewer {

namespace {

QString Screen(std::string_view bytes) {
    const std::u16string text = reading::DisplayText(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString ClockText(int second) {
    return QStringLiteral("%1:%2:%3")
        .arg(second / 3600, 2, 10, QChar('0'))
        .arg(second / 60 % 60, 2, 10, QChar('0'))
        .arg(second % 60, 2, 10, QChar('0'));
}

QString DurationText(int seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

// Unknown values sort after known ones.
template <typename T> int CompareKnown(T a, T b, bool aKnown, bool bKnown) {
    if (aKnown != bKnown) {
        return aKnown ? -1 : 1;
    }
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareNumber(int a, int b) {
    return CompareKnown(a, b, a >= 0, b >= 0);
}

long long Moment(const reading::TJournalRow& row) {
    return static_cast<long long>(row.Date.DayNumber()) * 86400 + std::max(row.StartSecond, 0);
}

} // namespace

TAttemptTableModel::TAttemptTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void TAttemptTableModel::SetJournals(reading::TJournalSet journals) {
    beginResetModel();
    journals_ = std::move(journals);
    sourceNames_.clear();
    for (const reading::TJournalSource& source : journals_.Sources) {
        sourceNames_ << QFileInfo(QString::fromStdString(source.Path)).fileName();
    }
    endResetModel();
}

QString TAttemptTableModel::SourceName(std::uint32_t source) const {
    return sourceNames_.value(static_cast<qsizetype>(source));
}

int TAttemptTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(journals_.Rows.size());
}

int TAttemptTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString TAttemptTableModel::ColumnTitle(int column) {
    switch (column) {
    case FileColumn:
        return QStringLiteral("Файл");
    case LineColumn:
        return QStringLiteral("Строка");
    case StudentColumn:
        return QStringLiteral("Запись ученика");
    case SurnameColumn:
        return QStringLiteral("Фамилия");
    case NameColumn:
        return QStringLiteral("Имя");
    case PatronymicColumn:
        return QStringLiteral("Отчество");
    case GroupColumn:
        return QStringLiteral("Группа");
    case CountColumn:
        return QStringLiteral("Правильных");
    case GradeColumn:
        return QStringLiteral("Оценка");
    case DateColumn:
        return QStringLiteral("Дата");
    case StartColumn:
        return QStringLiteral("Начало");
    case EndColumn:
        return QStringLiteral("Окончание");
    case DurationColumn:
        return QStringLiteral("Длительность");
    default:
        return {};
    }
}

QString TAttemptTableModel::CellText(int rowIndex, int column) const {
    const reading::TJournalRow& row = Row(rowIndex);
    const bool attempt = row.Kind == reading::TRowKind::Attempt;
    switch (column) {
    case FileColumn:
        return SourceName(row.Source);
    case LineColumn:
        return QString::number(row.LineNumber);
    case StudentColumn:
        return Screen(row.StudentLine);
    case SurnameColumn:
        return row.HasNameParts ? Screen(row.Surname) : QString();
    case NameColumn:
        return row.HasNameParts ? Screen(row.Name) : QString();
    case PatronymicColumn:
        return row.HasNameParts ? Screen(row.Patronymic) : QString();
    case GroupColumn:
        return row.HasNameParts ? Screen(row.Group) : QString();
    case CountColumn:
        if (!row.Finished) {
            return {};
        }
        return row.Count >= 0 ? QString::number(row.Count) : Screen(row.CountText);
    case GradeColumn:
        if (!attempt) {
            return {};
        }
        if (!row.Finished) {
            return QStringLiteral("не завершена");
        }
        return row.Grade >= 0 ? QString::number(row.Grade) : Screen(row.GradeText);
    case DateColumn:
        if (!row.Finished) {
            return {};
        }
        return row.Date.Valid() ? QStringLiteral("%1.%2.%3")
                                      .arg(row.Date.Day, 2, 10, QChar('0'))
                                      .arg(row.Date.Month, 2, 10, QChar('0'))
                                      .arg(row.Date.Year, 4, 10, QChar('0'))
                                : Screen(row.DateText);
    case StartColumn:
        if (!row.Finished) {
            return {};
        }
        return row.StartSecond >= 0 ? ClockText(row.StartSecond) : Screen(row.StartText);
    case EndColumn:
        if (!row.Finished) {
            return {};
        }
        return row.EndSecond >= 0 ? ClockText(row.EndSecond) : Screen(row.EndText);
    case DurationColumn:
        return row.DurationSeconds >= 0 ? DurationText(row.DurationSeconds) : QString();
    default:
        return {};
    }
}

QVariant TAttemptTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const reading::TJournalRow& row = Row(index.row());
    const bool stray = row.Kind == reading::TRowKind::StrayLine;
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::ToolTipRole:
        if (index.column() == FileColumn || index.column() == LineColumn) {
            return QStringLiteral("%1, строка %2")
                .arg(QString::fromStdString(journals_.Sources[row.Source].Path))
                .arg(row.LineNumber);
        }
        if (stray) {
            return QStringLiteral("Строка не относится ни к одной попытке: ") +
                   Screen(row.StudentLine);
        }
        if (index.column() == StudentColumn) {
            return Screen(row.StudentLine);
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (index.column()) {
        case LineColumn:
        case CountColumn:
        case GradeColumn:
        case DurationColumn:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    case Qt::ForegroundRole:
        if (stray || (index.column() == GradeColumn && !row.Finished)) {
            return QBrush(Qt::darkGray);
        }
        return {};
    case Qt::FontRole:
        if (stray) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant TAttemptTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal) {
        return ColumnTitle(section);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

int TAttemptTableModel::Compare(int a, int b, int column) const {
    const reading::TJournalRow& x = Row(a);
    const reading::TJournalRow& y = Row(b);
    const auto text = [](std::string_view s, std::string_view t, bool sKnown, bool tKnown) {
        if (sKnown != tKnown) {
            return sKnown ? -1 : 1;
        }
        return reading::CompareText(s, t);
    };
    switch (column) {
    case FileColumn: {
        const int byName = SourceName(x.Source).compare(SourceName(y.Source), Qt::CaseInsensitive);
        return byName != 0 ? byName : CompareKnown(x.LineNumber, y.LineNumber, true, true);
    }
    case LineColumn:
        return CompareKnown(x.LineNumber, y.LineNumber, true, true);
    case StudentColumn:
        return reading::CompareText(x.StudentLine, y.StudentLine);
    case SurnameColumn:
        return text(x.Surname, y.Surname, x.HasNameParts, y.HasNameParts);
    case NameColumn:
        return text(x.Name, y.Name, x.HasNameParts, y.HasNameParts);
    case PatronymicColumn:
        return text(x.Patronymic, y.Patronymic, x.HasNameParts, y.HasNameParts);
    case GroupColumn:
        return text(x.Group, y.Group, x.HasNameParts, y.HasNameParts);
    case CountColumn:
        return CompareNumber(x.Count, y.Count);
    case GradeColumn:
        return CompareNumber(x.Grade, y.Grade);
    case DateColumn:
        return CompareKnown(Moment(x), Moment(y), x.Date.Valid(), y.Date.Valid());
    case StartColumn:
        return CompareNumber(x.StartSecond, y.StartSecond);
    case EndColumn:
        return CompareNumber(x.EndSecond, y.EndSecond);
    case DurationColumn:
        return CompareNumber(x.DurationSeconds, y.DurationSeconds);
    default:
        return 0;
    }
}

} // namespace viewer
