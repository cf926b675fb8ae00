#pragma once

#include "reading/JournalRow.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace reading {

// Where reading a journal stopped: the start of its last row, from which a grown journal is
// read again (the trainer only appends, so everything before it stays as it was).
struct TParsePoint {
    std::uint32_t Offset = 0;
    std::uint32_t LineNumber = 1;
    std::uint32_t Row = 0; // rows before this one are final
};

struct TParseOptions {
    std::uint32_t Source = 0;
    // The file may be in the middle of a write: a last line without a line break, and a result
    // record cut short at the end, are not taken as data yet.
    bool HoldBackUnfinishedTail = false;
};

struct TParseOutcome {
    TParsePoint Resume;
    bool HeldBack = false; // something at the end was not taken yet
};

// Reads a register journal (Windows-1251 bytes) into rows, without judging it: an attempt is a
// separator line (one space, or empty where an editor trimmed it) followed by the student line,
// then either the five result lines in their order (a finished attempt) or none (an unfinished
// one). Empty lines elsewhere are no data and are skipped, also between the lines of a record.
// Every other line is stray; consecutive stray lines make one row. Line breaks may be CR LF, LF
// or CR, mixed; LF followed by CR is two breaks; any byte is a character.
//
// Appends to `rows` from `from` (a TParsePoint of an earlier reading of the same bytes, whose
// rows from Row on were removed).
TParseOutcome ParseJournalInto(std::string_view bytes, const TParsePoint& from,
                               const TParseOptions& options, std::vector<TJournalRow>& rows);

// The whole journal, its last line taken as it is.
std::vector<TJournalRow> ParseJournal(std::string_view bytes, std::uint32_t source);

} // namespace reading
