/*
 * Reduces each journal row to a small key of numbers, so that filtering needs no text parsing.
 * Names of crosswords and computers are first numbered per source, then one pass over the rows
 * copies those numbers, widens the date range and numbers the groups. Groups and student lines are
 * folded the same way, so a search text has to go through the same folding before it is compared
 * with them.
 */
#include "reading/SelectionKeys.h"

#include "reading/TextOrder.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace reading {
namespace {

// Names are only appended, so an index handed out earlier stays valid while the list grows.
std::uint32_t IndexIn(std::vector<std::string>& names, const std::string& name) {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) {
        return static_cast<std::uint32_t>(found - names.begin());
    }
    names.push_back(name);
    return static_cast<std::uint32_t>(names.size() - 1);
}

} // namespace

// The first byte goes into the lowest eight bits: "Ab" folds to "ab" and packs to 0x6261 with mask
// 0xFFFF. A prefix of up to eight bytes can then be tested at once, by masking a row's key and
// comparing it with the packed prefix.
std::uint64_t SearchKey(std::string_view text, std::uint64_t* mask) {
    std::uint64_t packed = 0;
    std::uint64_t bits = 0;
    const std::size_t n = std::min(text.size(), kKeyBytes);
    for (std::size_t i = 0; i < n; ++i) {
        packed |= static_cast<std::uint64_t>(SearchFolded(text[i])) << (8 * i);
        bits |= std::uint64_t{0xFF} << (8 * i);
    }
    if (mask != nullptr) {
        *mask = bits;
    }
    return packed;
}

std::string SearchFoldedText(std::string_view text) {
    std::string folded(text.size(), '\0');
    std::transform(text.begin(), text.end(), folded.begin(),
                   [](char c) { return static_cast<char>(SearchFolded(c)); });
    return folded;
}

TSelectionKeys TSelectionKeys::Of(const TJournalSet& journals) {
    TSelectionKeys keys;
    // Both lists run parallel to the sources, so a row finds its indices through its source number
    // without comparing strings.
    std::vector<std::uint32_t> crosswordOfSource;
    std::vector<std::uint32_t> computerOfSource;
    for (const TJournalSource& source : journals.Sources) {
        crosswordOfSource.push_back(IndexIn(keys.Crosswords, source.Crossword));
        computerOfSource.push_back(IndexIn(keys.Computers, source.Computer));
    }
    keys.Keys.resize(journals.RowCount());
    std::unordered_map<std::string, std::uint32_t> groupIndex;
    std::vector<std::string_view> firstWritten;
    for (std::size_t i = 0; i < journals.RowCount(); ++i) {
        const TJournalRow& row = journals.Row(i);
        TKey& key = keys.Keys[i];
        key.Attempt = row.Kind == TRowKind::Attempt;
        key.Dated = row.Date.Valid();
        key.Crossword = crosswordOfSource[row.Source];
        key.Computer = computerOfSource[row.Source];
        if (key.Dated) {
            key.Day = row.Date.DayNumber();
            // Both dates start invalid, so the first dated row sets both ends of the range.
            if (!keys.FirstDate.Valid() || key.Day < keys.FirstDate.DayNumber()) {
                keys.FirstDate = row.Date;
            }
            if (!keys.LastDate.Valid() || key.Day > keys.LastDate.DayNumber()) {
                keys.LastDate = row.Date;
            }
        }
        // Stray lines keep group 0 and an empty surname key, but their source and date fields are
        // already set.
        if (!key.Attempt) {
            continue;
        }
        const TRowTexts texts = journals.Texts(i);
        key.SurnameStart = SearchKey(texts.StudentLine);
        if (texts.HasNameParts) {
            // Numbers start at 1 because 0 means no group. The folded text is stored in the same
            // step, which keeps number n at FoldedGroups[n - 1].
            auto [at, added] = groupIndex.try_emplace(
                SearchFoldedText(texts.Group), static_cast<std::uint32_t>(groupIndex.size() + 1));
            if (added) {
                keys.FoldedGroups.push_back(at->first);
                firstWritten.push_back(texts.Group);
            }
            key.Group = at->second;
        }
    }
    // Only the display list is sorted. FoldedGroups keeps its order of first appearance, since the
    // keys refer to it by position.
    std::sort(firstWritten.begin(), firstWritten.end(), [](std::string_view a, std::string_view b) {
        const int order = CompareText(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    keys.Groups.assign(firstWritten.begin(), firstWritten.end());
    return keys;
}

} // namespace reading
