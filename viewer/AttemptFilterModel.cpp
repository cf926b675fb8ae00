/*
 * Presents the attempts table sorted and filtered without changing it. Sorting fills sorted_ with
 * source row numbers, and Select copies those that pass the filter into shown_, which the view
 * reads through data(). A filter change repeats only the second step. Large tables are sorted on a
 * separate thread that writes sortedBeside_, and EndSorting takes the result over on the window's
 * side. That thread reads the journals through table_, so it has to be stopped before they change
 * or this object goes away.
 */
#include "viewer/AttemptFilterModel.h"

#include "reading/SelectionKeys.h"
#include "reading/TextOrder.h"
#include "text/Windows1251.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/RowOrder.h"

#include <algorithm>
#include <utility>

namespace viewer {

TAttemptFilterModel::TAttemptFilterModel(QObject* parent) : QAbstractTableModel(parent) {}

// The thread uses this object's members, so it must end before they are destroyed.
TAttemptFilterModel::~TAttemptFilterModel() {
    StopSorting();
}

void TAttemptFilterModel::setSourceModel(TAttemptTableModel* table) {
    StopSorting();
    table_ = table;
    // A sort beside the window reads the journals a reset replaces: it stops first.
    connect(table_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        StopSorting();
        beginResetModel();
    });
    connect(table_, &QAbstractItemModel::modelReset, this, [this] {
        // For a large table this may only start the thread. The reset then ends with rows in the
        // journals' order, and EndSorting makes a second reset when the sorted ones are ready.
        Sort();
        Select();
        endResetModel();
    });
    beginResetModel();
    Sort();
    Select();
    endResetModel();
}

void TAttemptFilterModel::Sort(bool atOnce) {
    const std::size_t rows = table_ == nullptr ? 0 : table_->Journals().RowCount();
    if (table_ != nullptr) {
        // An order already worked out for this very column and direction is moved in, which saves
        // sorting at any table size.
        if (auto prepared = table_->TakePreparedOrder(sortColumn_, sortOrder_)) {
            sorted_ = std::move(*prepared);
            return;
        }
    }
    if (rows > kRowsSortedAtOnce && !atOnce) {
        // Meanwhile the rows stand in the journals' order.
        sorted_ = RowOrder(table_->Journals(), -1, sortOrder_);
        SortBesideTheWindow();
        return;
    }
    sorted_ = table_ == nullptr ? std::vector<int>{}
                                : RowOrder(table_->Journals(), sortColumn_, sortOrder_);
}

void TAttemptFilterModel::SortBesideTheWindow() {
    StopSorting();
    // StopSorting leaves the flag raised, so it is lowered before the new thread starts; otherwise
    // that sort would cancel itself.
    stopSorting_ = false;
    // Column and order are copied, because the members may change while the thread runs.
    sorter_.reset(QThread::create([this, column = sortColumn_, order = sortOrder_] {
        try {
            sortedBeside_ = RowOrder(table_->Journals(), column, order, &stopSorting_);
        } catch (const TOrderCancelled&) {
            sortedBeside_.clear();
        }
    }));
    // A stopped sort's signal may still be on its way: only the running one's ends a sort.
    connect(sorter_.get(), &QThread::finished, this, [this, sorter = sorter_.get()] {
        if (sorter_.get() == sorter) {
            EndSorting();
        }
    });
    sorter_->start();
}

void TAttemptFilterModel::StopSorting() {
    if (sorter_) {
        // The order matters: raise the flag, wait for the thread to end, then drop it and its
        // partial result. A QThread must not be destroyed while running, and until the wait
        // returns the thread may still write sortedBeside_.
        stopSorting_ = true;
        sorter_->wait();
        sorter_.reset();
        sortedBeside_.clear();
    }
}

void TAttemptFilterModel::EndSorting() {
    if (!sorter_) {
        return; // stopped
    }
    // The finished signal is sent just before the thread really ends, so the wait covers the
    // remaining moment.
    sorter_->wait();
    sorter_.reset();
    beginResetModel();
    sorted_ = std::exchange(sortedBeside_, {});
    Select();
    endResetModel();
}

bool TAttemptFilterModel::Accepts(std::size_t sourceRow, const TWanted& wanted) const {
    const reading::TSelectionKeys::TKey& key = table_->Keys().Keys[sourceRow];
    if (!key.Attempt) {
        return false;
    }
    if (filter_.Crossword && key.Crossword != wanted.Crossword) {
        return false;
    }
    if (filter_.Computer && key.Computer != wanted.Computer) {
        return false;
    }
    if (filter_.Group && key.Group != wanted.Group) {
        return false;
    }
    // Both limits are inclusive: with first and last day equal, that single day passes. One limit
    // is enough to shut out rows without a date.
    if (filter_.FirstDay || filter_.LastDay) {
        if (!key.Dated || (filter_.FirstDay && key.Day < *filter_.FirstDay) ||
            (filter_.LastDay && key.Day > *filter_.LastDay)) {
            return false;
        }
    }
    // Compares the packed start of the surname in one step, so the row's text is read only when
    // the wanted surname is longer than the packed bytes.
    if ((key.SurnameStart & wanted.SurnameMask) != wanted.SurnameStart) {
        return false;
    }
    // The surname is the first thing the student typed, whether or not the line splits into
    // four words; beyond the packed bytes, the text itself.
    return filter_.Surname.size() <= reading::kKeyBytes ||
           reading::StartsWithForSearch(table_->Texts(static_cast<int>(sourceRow)).StudentLine,
                                        filter_.Surname);
}

void TAttemptFilterModel::Select() {
    shown_.clear();
    // With no filter every row is shown, stray lines included. Once any filter is set, Accepts
    // drops rows that are not attempts.
    if (!filter_.Any()) {
        shown_ = sorted_;
        return;
    }
    const reading::TSelectionKeys& keys = table_->Keys();
    // A group, crossword or computer no journal holds any more selects nothing.
    const auto indexIn = [](const std::vector<std::string>& names, const std::string& name,
                            std::uint32_t first) {
        // Positions are shifted by first: groups count from 1, so the third name gives 3, while
        // crosswords and computers count from 0 and give 2. A missing name gives 4294967295, too
        // high to be a real index.
        const auto found = std::find(names.begin(), names.end(), name);
        return found == names.end() ? ~std::uint32_t{0}
                                    : static_cast<std::uint32_t>(found - names.begin()) + first;
    };
    TWanted wanted;
    wanted.SurnameStart = reading::SearchKey(filter_.Surname, &wanted.SurnameMask);
    if (filter_.Group) {
        wanted.Group = indexIn(keys.FoldedGroups, reading::SearchFoldedText(*filter_.Group), 1);
    }
    if (filter_.Crossword) {
        wanted.Crossword = indexIn(keys.Crosswords, filter_.Crossword->toStdString(), 0);
    }
    if (filter_.Computer) {
        wanted.Computer = indexIn(keys.Computers, filter_.Computer->toStdString(), 0);
    }
    // Which rows pass, in the journals' order, then the sorted order read through it.
    const std::size_t rows = keys.Keys.size();
    std::vector<char> passes(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        passes[i] = Accepts(i, wanted) ? 1 : 0;
    }
    shown_.reserve(sorted_.size());
    for (int row : sorted_) {
        if (passes[static_cast<std::size_t>(row)] != 0) {
            shown_.push_back(row);
        }
    }
}

void TAttemptFilterModel::SetFilter(TFilter filter) {
    beginResetModel();
    filter_ = std::move(filter);
    Select();
    endResetModel();
}

// Like the setters below, changes its own part in a copy of the filter and leaves the other
// conditions in force.
void TAttemptFilterModel::SetCrossword(std::optional<QString> crossword) {
    TFilter filter = filter_;
    filter.Crossword = std::move(crossword);
    SetFilter(std::move(filter));
}

void TAttemptFilterModel::SetGroup(std::optional<std::string> group) {
    TFilter filter = filter_;
    filter.Group = std::move(group);
    SetFilter(std::move(filter));
}

void TAttemptFilterModel::SetDateRange(std::optional<int> firstDay, std::optional<int> lastDay) {
    TFilter filter = filter_;
    filter.FirstDay = firstDay;
    filter.LastDay = lastDay;
    SetFilter(std::move(filter));
}

void TAttemptFilterModel::SetSurname(const QString& surname) {
    TFilter filter = filter_;
    // Windows-1251 uses one byte per character, so the length compared with kKeyBytes in Accepts
    // is the number of letters typed.
    filter.Surname = text::Utf8ToWindows1251(surname.toStdString());
    SetFilter(std::move(filter));
}

void TAttemptFilterModel::sort(int column, Qt::SortOrder order) {
    if (column == sortColumn_ && order == sortOrder_) {
        return;
    }
    sortColumn_ = column;
    sortOrder_ = order;
    if (table_ == nullptr) {
        return;
    }
    // Later readings come sorted so.
    table_->PrepareOrder(column, order);
    // The rows already on screen stay in their former order until the thread is done, so no reset
    // is made here.
    if (table_->Journals().RowCount() > kRowsSortedAtOnce) {
        SortBesideTheWindow();
        return;
    }
    beginResetModel();
    Sort();
    Select();
    endResetModel();
}

void TAttemptFilterModel::SortAtOnce(int column, Qt::SortOrder order) {
    // A sort still running would otherwise finish later and replace this order with its own.
    StopSorting();
    sortColumn_ = column;
    sortOrder_ = order;
    if (table_ != nullptr) {
        table_->PrepareOrder(column, order);
    }
    beginResetModel();
    Sort(true);
    Select();
    endResetModel();
}

int TAttemptFilterModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int TAttemptFilterModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || table_ == nullptr ? 0 : table_->columnCount();
}

QVariant TAttemptFilterModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // Only the row is translated; columns have the same numbers in both models.
    return table_->data(table_->index(SourceRow(index.row()), index.column()), role);
}

QVariant TAttemptFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        // Numbers the rows as they stand on screen, from 1, so a number belongs to the position
        // and not to the record.
        return section + 1;
    }
    return table_ == nullptr ? QVariant() : table_->headerData(section, orientation, role);
}

} // namespace viewer
