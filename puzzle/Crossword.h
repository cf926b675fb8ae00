#pragma once

#include "puzzle/CrosswordDescription.h"
#include "puzzle/LetterCell.h"
#include "puzzle/PuzzleEntry.h"

#include <memory>
#include <vector>

namespace puzzle {

// A crossword made from its description: the entries and their lettered cells. It owns the
// entries and the cells; a crossing cell is one object that both of its entries refer to.
class TCrossword {
  public:
    // Throws std::invalid_argument when crossing letters disagree or an entry leaves the grid.
    explicit TCrossword(const TCrosswordDescription& description);
    TCrossword(const TCrossword&) = delete;
    TCrossword& operator=(const TCrossword&) = delete;

    // In order of number.
    const std::vector<TPuzzleEntry>& Entries() const { return entries_; }
    std::vector<const TLetterCell*> Cells() const;

    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return columnCount_; }
    int EntryCount() const { return static_cast<int>(entries_.size()); }

    // number is 1 to EntryCount().
    const TPuzzleEntry& Entry(int number) const;

    // Marks every cell of the entry revealed; nothing else changes.
    void RevealEntry(const TPuzzleEntry& entry);

    // The cell at a grid position, or nullptr for a square without a letter or off the grid.
    const TLetterCell* CellAt(int row, int column) const;

  private:
    std::size_t Index(int row, int column) const;

    int rowCount_;
    int columnCount_;
    std::vector<TPuzzleEntry> entries_;
    std::vector<std::unique_ptr<TLetterCell>> cells_;
    // Row by row, the cell at each grid position or nullptr.
    std::vector<TLetterCell*> grid_;
};

} // namespace puzzle
