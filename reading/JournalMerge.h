#pragma once

#include "reading/JournalRow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reading {

// Merges the rows of several journals. The same attempt found in two files (the same lines)
// counts once: journals collected from the classroom computers twice, or copied into one
// another, hold the same attempts. Within one file every record counts, so an attempt that a
// file holds twice stays twice. Stray lines are never merged away.
class TJournalMerge {
  public:
    // The rows of one file, in the file's order; files are added one after the other.
    void AddFile(std::vector<TJournalRow>&& rows);

    const std::vector<TJournalRow>& Rows() const { return rows_; }
    std::vector<TJournalRow> TakeRows();
    // Attempts left out because another file already holds them.
    std::size_t DuplicatesDropped() const { return duplicates_; }

  private:
    // One distinct attempt: where it was first kept, how often it has been kept, and how often
    // the file being added holds it so far.
    struct TEntry {
        std::uint64_t hash = 0;
        std::size_t row = 0;
        std::size_t kept = 0;
        std::uint32_t file = 0;
        std::size_t inFile = 0;
    };

    // The entry for the attempt in rows_[row], made if there is none.
    TEntry& EntryFor(std::size_t row);
    void Grow();

    std::vector<TJournalRow> rows_;
    std::vector<TEntry> entries_;
    // Open addressing over entries_: entry index + 1, 0 for a free slot.
    std::vector<std::uint32_t> slots_;
    std::size_t duplicates_ = 0;
    std::uint32_t files_ = 0;
};

} // namespace reading
