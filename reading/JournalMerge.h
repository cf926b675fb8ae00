#pragma once

#include "reading/JournalRow.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace reading {

// A row of one file among the merged rows.
struct TRowRef {
    std::uint32_t Source = 0;
    std::uint32_t Row = 0;
};

// The rows of one file as the merge sees them.
struct TMergeInput {
    std::string_view Bytes;
    const std::vector<TJournalRow>* Rows = nullptr;
    // Journals of different crosswords never share an attempt.
    std::uint32_t Crossword = 0;
};

struct TMergeResult {
    std::vector<TRowRef> Rows; // files in order, each file's rows in its order
    std::size_t DuplicatesDropped = 0;
};

// Merges the rows of several journals, in the files' order.
//
// A finished attempt is the same attempt wherever it is found with the same lines (student
// line, result, date, start and end): journals collected twice, or copied into one another,
// hold the same attempts. Within one file every record counts, so an attempt that a file holds
// twice stays twice.
//
// An unfinished attempt has no date or times. It is the same as another only where it stands at
// the same place in two copies of one journal: after the same student lines of earlier
// attempts. Where a copy shows a finished attempt at that place, the unfinished one was that
// attempt, caught before it ended, and goes. Otherwise unfinished attempts are different
// attempts, however alike their student lines. Stray lines are never merged away.
TMergeResult MergeJournals(const std::vector<TMergeInput>& files);

} // namespace reading
