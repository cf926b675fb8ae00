/*
 * Sorts row indexes by keys worked out once per row, so that most comparisons are of two pairs of
 * integers and not of journal rows. The column's order decides how a key is made: from the texts
 * of the row, from its numbers, or from the place of its source among the sorted source names.
 * Then the keys are sorted and the indexes read back from them. A stop flag is looked at both
 * while keys are made and while they are sorted.
 */
#include "viewer/RowOrder.h"

#include "reading/TextOrder.h"
#include "viewer/AttemptColumns.h"
#include "viewer/AttemptTableModel.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <numeric>

namespace viewer {
namespace {

// A row's value in the column, made so that comparing the numbers compares the values; a text
// longer than its key is compared in full when the keys are equal.
struct TRowKey {
    std::uint64_t Major = 0;
    std::uint64_t Minor = 0;
    std::string_view Text; // for a text column, the whole text
    std::int32_t Row = 0;
    bool Known = true;
};

std::uint64_t Ordered(long long value) {
    return static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);
}

// Each source's place among the sources by a name, in any case; equal names share a place.
std::vector<std::uint64_t> PlaceByName(const reading::TJournalSet& journals,
                                       QString (*nameOf)(const reading::TJournalSource&)) {
    const std::size_t count = journals.Sources.size();
    std::vector<QString> names;
    for (const reading::TJournalSource& source : journals.Sources) {
        names.push_back(nameOf(source));
    }
    std::vector<std::size_t> byName(count);
    std::iota(byName.begin(), byName.end(), 0);
    std::stable_sort(byName.begin(), byName.end(), [&](std::size_t a, std::size_t b) {
        return names[a].compare(names[b], Qt::CaseInsensitive) < 0;
    });
    std::vector<std::uint64_t> places(count);
    std::uint64_t place = 0;
    // The place goes up only where the name changes. For the names "b", "A", "a" the sorted order
    // is 1, 2, 0 and the places are 1, 0, 0.
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0 && names[byName[i - 1]].compare(names[byName[i]], Qt::CaseInsensitive) != 0) {
            ++place;
        }
        places[byName[i]] = place;
    }
    return places;
}

QString FileName(const reading::TJournalSource& source) {
    return QFileInfo(QString::fromStdString(source.Path)).fileName();
}

QString CrosswordName(const reading::TJournalSource& source) {
    return QString::fromStdString(source.Crossword);
}

QString ComputerName(const reading::TJournalSource& source) {
    return QString::fromStdString(source.Computer);
}

// A negative number means that the row has no value here; such a row goes to the end.
TRowKey NumberKey(int value) {
    return {Ordered(value), 0, {}, 0, value >= 0};
}

TRowKey KeyOf(const reading::TJournalRow& row, const TAttemptColumn& column,
              const std::vector<std::uint64_t>& sourcePlaces) {
    switch (column.Order) {
    case TColumnOrder::FileThenLine:
        return {sourcePlaces[row.Source], row.LineNumber, {}, 0, true};
    case TColumnOrder::Line:
        return {row.LineNumber, 0, {}, 0, true};
    // Sources with an equal name share a place, so their rows mix by time instead of staying file
    // by file.
    case TColumnOrder::CrosswordThenMoment:
    case TColumnOrder::ComputerThenMoment:
        return {sourcePlaces[row.Source], Ordered(row.Moment()), {}, 0, true};
    case TColumnOrder::Number:
        return NumberKey(column.OrderNumber(row));
    case TColumnOrder::Moment:
        // Only here does a bad date make the value unknown; under a crossword or a computer the
        // row stays in its group.
        return {Ordered(row.Moment()), 0, {}, 0, row.Date.Valid()};
    case TColumnOrder::Text:
        break;
    }
    // RowOrder makes the keys of text columns with TextKey, so this is only the answer for an
    // order with no case above.
    return {0, 0, {}, 0, false};
}

TRowKey TextKey(const reading::TRowTexts& texts, const TAttemptColumn& column) {
    const std::optional<std::string_view> text = column.OrderText(texts);
    if (!text) {
        return {0, 0, {}, 0, false};
    }
    // Sixteen letters in numbers: surnames seldom share more.
    const std::uint64_t next =
        reading::OrderKey(text->substr(std::min(text->size(), sizeof(std::uint64_t))));
    // The second key starts after the first eight bytes; for a shorter text it is made from an
    // empty rest, as the start is held to the text's size. Text is a view, not a copy, so its
    // characters must stay in place until the sort is over.
    return {reading::OrderKey(*text), next, *text, 0, true};
}

// The places are needed by three orders only. The empty list for the others is never indexed,
// since KeyOf reads it in the same three cases.
std::vector<std::uint64_t> SourcePlaces(const reading::TJournalSet& journals, TColumnOrder order) {
    switch (order) {
    case TColumnOrder::FileThenLine:
        return PlaceByName(journals, FileName);
    case TColumnOrder::CrosswordThenMoment:
        return PlaceByName(journals, CrosswordName);
    case TColumnOrder::ComputerThenMoment:
        return PlaceByName(journals, ComputerName);
    default:
        return {};
    }
}

} // namespace

std::vector<int> RowOrder(const reading::TJournalSet& journals, int column, Qt::SortOrder order,
                          const std::atomic<bool>* cancelled) {
    const std::size_t count = journals.RowCount();
    std::vector<int> rows(count);
    std::iota(rows.begin(), rows.end(), 0);
    // A column outside the table is no error: the rows come back in the journals' order.
    if (column < 0 || column >= TAttemptTableModel::ColumnCount) {
        return rows;
    }
    // A look at the flag now and then: often enough to stop within milliseconds.
    std::size_t steps = 0;
    const auto goOn = [&] {
        // The count runs on from making keys into sorting, and the flag is read at every 65536th
        // step. Without a flag nothing is counted.
        if (cancelled != nullptr && (++steps & 0xFFFF) == 0 &&
            cancelled->load(std::memory_order_relaxed)) {
            throw TOrderCancelled{};
        }
    };

    const TAttemptColumn& byColumn = AttemptColumn(column);
    const std::vector<std::uint64_t> sourcePlaces = SourcePlaces(journals, byColumn.Order);
    const bool texts = byColumn.Order == TColumnOrder::Text;
    std::vector<TRowKey> keys(count);
    for (std::size_t i = 0; i < count; ++i) {
        goOn();
        keys[i] = texts ? TextKey(journals.Texts(i), byColumn)
                        : KeyOf(journals.Row(i), byColumn, sourcePlaces);
        // The key functions leave Row at 0; it must be set before the sort, which moves the keys
        // about.
        keys[i].Row = static_cast<std::int32_t>(i);
    }

    const bool descending = order == Qt::DescendingOrder;
    std::sort(keys.begin(), keys.end(), [&](const TRowKey& a, const TRowKey& b) {
        goOn();
        // Tested before the direction is applied, so that rows without a value stay last in
        // descending order too.
        if (a.Known != b.Known) {
            return a.Known;
        }
        int difference = a.Major != b.Major   ? (a.Major < b.Major ? -1 : 1)
                         : a.Minor != b.Minor ? (a.Minor < b.Minor ? -1 : 1)
                                              : 0;
        // Equal keys do not prove equal texts, as they cover only the beginning. Both rows are
        // known here, because their Known flags are equal.
        if (difference == 0 && texts && a.Known) {
            difference = reading::CompareText(a.Text, b.Text);
        }
        if (difference != 0) {
            return descending ? difference > 0 : difference < 0;
        }
        // std::sort does not keep equal elements in order by itself. The row number does it, and
        // is not reversed when descending.
        return a.Row < b.Row; // equal rows keep the journals' order
    });
    for (std::size_t i = 0; i < count; ++i) {
        rows[i] = keys[i].Row;
    }
    return rows;
}

} // namespace viewer
