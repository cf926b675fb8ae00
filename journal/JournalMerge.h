#pragma once

#include "journal/JournalRow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace journal {

// Merges the rows of several journals. The same attempt found in two files (the same lines)
// counts once: journals collected from the classroom computers twice, or copied into one
// another, hold the same attempts. Within one file every record counts, so an attempt that a
// file holds twice stays twice. Stray lines are never merged away.
class TJournalMerge {
  public:
    TJournalMerge();
    ~TJournalMerge();
    TJournalMerge(const TJournalMerge&) = delete;
    TJournalMerge& operator=(const TJournalMerge&) = delete;

    // The rows of one file, in the file's order; files are added one after the other.
    void AddFile(std::vector<TJournalRow>&& rows);

    const std::vector<TJournalRow>& Rows() const { return rows_; }
    std::vector<TJournalRow> TakeRows();
    // Attempts left out because another file already holds them.
    std::size_t DuplicatesDropped() const { return duplicates_; }

  private:
    struct TIndex;
    std::vector<TJournalRow> rows_;
    std::unique_ptr<TIndex> index_;
    std::size_t duplicates_ = 0;
    std::uint32_t files_ = 0;
};

} // namespace journal
