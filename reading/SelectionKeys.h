#pragma once

#include "reading/CalendarDate.h"
#include "reading/JournalLoader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reading {

// What the viewer's filters ask of each row of merged journals, found once per reading so that a
// filter change is one pass over small keys; and the choices the filters offer (groups, dates).
struct TSelectionKeys {
    struct TKey {
        std::uint64_t SurnameStart =
            0;                       // the first bytes of the student line, as a search sees them
        std::uint32_t Group = 0;     // 1 + index in FoldedGroups; 0 for none
        std::uint32_t Crossword = 0; // index in Crosswords
        std::uint32_t Computer = 0;  // index in Computers
        std::int32_t Day = 0;        // TCalendarDate::DayNumber, where Dated
        bool Attempt = false;
        bool Dated = false;
    };

    std::vector<TKey> Keys;                // one per row
    std::vector<std::string> FoldedGroups; // each group once, as a search sees it
    // Each group once however its case was typed, as first written (Windows-1251), in
    // alphabetical order.
    std::vector<std::string> Groups;
    std::vector<std::string> Crosswords; // the distinct crosswords of the sources (UTF-8)
    std::vector<std::string> Computers;  // the distinct computers of the sources (UTF-8)
    // The earliest and the latest date of any row; invalid when no row has one.
    TCalendarDate FirstDate;
    TCalendarDate LastDate;

    static TSelectionKeys Of(const TJournalSet& journals);
};

// How many leading bytes of a text a key holds.
inline constexpr std::size_t kKeyBytes = sizeof(std::uint64_t);

// The first kKeyBytes bytes of a text as a search sees them (SearchFolded), packed into one
// number; and, in `mask`, the bits those bytes take.
std::uint64_t SearchKey(std::string_view text, std::uint64_t* mask = nullptr);

// A text as a search sees it, byte for byte.
std::string SearchFoldedText(std::string_view text);

} // namespace reading
