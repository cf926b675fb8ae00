#include "viewer/AttemptFilterModel.h"

#include "platform/CodePage.h"
#include "reading/TextOrder.h"
#include "viewer/AttemptTableModel.h"

#include <algorithm>
#include <unordered_map>

namespace viewer {
namespace {

constexpr std::size_t kKeyBytes = sizeof(std::uint64_t);

std::string Folded(std::string_view text) {
    std::string folded(text.size(), '\0');
    std::transform(text.begin(), text.end(), folded.begin(),
                   [](char c) { return static_cast<char>(reading::SearchFolded(c)); });
    return folded;
}

// The first bytes of a text, folded, packed into one number; and the mask of its length.
std::uint64_t PackedStart(std::string_view text, std::uint64_t* mask = nullptr) {
    std::uint64_t packed = 0;
    std::uint64_t bits = 0;
    const std::size_t n = std::min(text.size(), kKeyBytes);
    for (std::size_t i = 0; i < n; ++i) {
        packed |= static_cast<std::uint64_t>(reading::SearchFolded(text[i])) << (8 * i);
        bits |= std::uint64_t{0xFF} << (8 * i);
    }
    if (mask != nullptr) {
        *mask = bits;
    }
    return packed;
}

} // namespace

TAttemptFilterModel::TAttemptFilterModel(QObject* parent) : QAbstractTableModel(parent) {}

void TAttemptFilterModel::setSourceModel(TAttemptTableModel* table) {
    table_ = table;
    connect(table_, &QAbstractItemModel::modelAboutToBeReset, this,
            &TAttemptFilterModel::beginResetModel);
    connect(table_, &QAbstractItemModel::modelReset, this, [this] {
        Rebuild();
        Sort();
        Select();
        endResetModel();
    });
    beginResetModel();
    Rebuild();
    Sort();
    Select();
    endResetModel();
}

void TAttemptFilterModel::Rebuild() {
    keys_.clear();
    groups_.clear();
    crosswords_.clear();
    computers_.clear();
    if (table_ == nullptr) {
        return;
    }
    // Each source's crossword and computer, as indices into the lists of distinct names.
    const auto indexIn = [](QStringList& names, const QString& name) {
        qsizetype index = names.indexOf(name);
        if (index < 0) {
            index = names.size();
            names << name;
        }
        return static_cast<std::uint32_t>(index);
    };
    std::vector<std::uint32_t> crosswordOfSource;
    std::vector<std::uint32_t> computerOfSource;
    for (std::uint32_t source = 0; source < table_->Journals().Sources.size(); ++source) {
        crosswordOfSource.push_back(indexIn(crosswords_, table_->SourceCrossword(source)));
        computerOfSource.push_back(indexIn(computers_, table_->SourceComputer(source)));
    }
    const int rows = table_->rowCount();
    keys_.resize(static_cast<std::size_t>(rows));
    std::unordered_map<std::string, std::uint32_t> groupIndex;
    for (int i = 0; i < rows; ++i) {
        const reading::TJournalRow& row = table_->Row(i);
        TKey& key = keys_[static_cast<std::size_t>(i)];
        key.Attempt = row.Kind == reading::TRowKind::Attempt;
        key.Dated = row.Date.Valid();
        key.Day = key.Dated ? row.Date.DayNumber() : 0;
        key.Crossword = crosswordOfSource[row.Source];
        key.Computer = computerOfSource[row.Source];
        if (!key.Attempt) {
            continue;
        }
        const reading::TRowTexts texts = table_->Texts(i);
        key.SurnameStart = PackedStart(texts.StudentLine);
        if (texts.HasNameParts) {
            std::string group = Folded(texts.Group);
            auto [at, added] = groupIndex.try_emplace(
                std::move(group), static_cast<std::uint32_t>(groupIndex.size() + 1));
            if (added) {
                groups_.push_back(at->first);
            }
            key.Group = at->second;
        }
    }
}

void TAttemptFilterModel::Sort() {
    sorted_.resize(keys_.size());
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        sorted_[i] = static_cast<int>(i);
    }
    if (table_ == nullptr || sortColumn_ < 0) {
        return;
    }
    const int column = sortColumn_;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // Texts: each row's found once; rows without one come last in either order.
    const std::vector<TAttemptTableModel::TTextKey> texts = table_->TextKeys(column);
    if (!texts.empty()) {
        std::stable_sort(sorted_.begin(), sorted_.end(), [&](int a, int b) {
            const auto& x = texts[static_cast<std::size_t>(a)];
            const auto& y = texts[static_cast<std::size_t>(b)];
            if (x.Known != y.Known) {
                return x.Known;
            }
            const int order = reading::CompareText(x.Text, y.Text);
            return descending ? order > 0 : order < 0;
        });
        return;
    }
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](int a, int b) {
        const int order = table_->Compare(a, b, column);
        if (order == TAttemptTableModel::kKnownFirst || order == -TAttemptTableModel::kKnownFirst) {
            return order < 0;
        }
        return descending ? order > 0 : order < 0;
    });
}

bool TAttemptFilterModel::Accepts(std::size_t sourceRow, const TWanted& wanted) const {
    const TKey& key = keys_[sourceRow];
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
    if (filter_.FirstDay || filter_.LastDay) {
        if (!key.Dated || (filter_.FirstDay && key.Day < *filter_.FirstDay) ||
            (filter_.LastDay && key.Day > *filter_.LastDay)) {
            return false;
        }
    }
    if ((key.SurnameStart & wanted.SurnameMask) != wanted.SurnameStart) {
        return false;
    }
    // The surname is the first thing the student typed, whether or not the line splits into
    // four words; beyond the packed bytes, the text itself.
    return filter_.Surname.size() <= kKeyBytes ||
           reading::StartsWithForSearch(table_->Texts(static_cast<int>(sourceRow)).StudentLine,
                                        filter_.Surname);
}

void TAttemptFilterModel::Select() {
    shown_.clear();
    if (!filter_.Any()) {
        shown_ = sorted_;
        return;
    }
    TWanted wanted;
    wanted.SurnameStart = PackedStart(filter_.Surname, &wanted.SurnameMask);
    if (filter_.Group) {
        const auto found = std::find(groups_.begin(), groups_.end(), Folded(*filter_.Group));
        // A group no journal holds any more selects nothing.
        wanted.Group = found == groups_.end()
                           ? ~std::uint32_t{0}
                           : static_cast<std::uint32_t>(found - groups_.begin() + 1);
    }
    if (filter_.Crossword) {
        // So does a crossword whose journals are no longer open.
        const qsizetype found = crosswords_.indexOf(*filter_.Crossword);
        wanted.Crossword = found < 0 ? ~std::uint32_t{0} : static_cast<std::uint32_t>(found);
    }
    if (filter_.Computer) {
        const qsizetype found = computers_.indexOf(*filter_.Computer);
        wanted.Computer = found < 0 ? ~std::uint32_t{0} : static_cast<std::uint32_t>(found);
    }
    // Which rows pass, in the journals' order, then the sorted order read through it.
    std::vector<char> passes(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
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
    filter.Surname = platform::Utf8ToWindows1251(surname.toStdString());
    SetFilter(std::move(filter));
}

void TAttemptFilterModel::sort(int column, Qt::SortOrder order) {
    if (column == sortColumn_ && order == sortOrder_) {
        return;
    }
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    Sort();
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
    return table_->data(table_->index(SourceRow(index.row()), index.column()), role);
}

QVariant TAttemptFilterModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) {
        return section + 1;
    }
    return table_ == nullptr ? QVariant() : table_->headerData(section, orientation, role);
}

} // namespace viewer
