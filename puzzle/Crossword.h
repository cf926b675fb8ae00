#pragma once

#include "puzzle/LetterCell.h"
#include "puzzle/PuzzleEntry.h"

#include <memory>
#include <vector>

namespace puzzle {

// The one fixed crossword on vitamins: ten entries on 76 lettered cells. It owns the entries
// and the cells; a crossing cell is one object that both of its entries refer to.
class TCrossword {
  public:
    static constexpr int RowCount = 16;
    static constexpr int ColumnCount = 19;
    static constexpr int EntryCount = 10;

    TCrossword();
    TCrossword(const TCrossword&) = delete;
    TCrossword& operator=(const TCrossword&) = delete;

    // In order of number.
    const std::vector<TPuzzleEntry>& Entries() const { return entries_; }
    const std::vector<std::unique_ptr<TLetterCell>>& Cells() const { return cells_; }

    // number is 1 to 10.
    const TPuzzleEntry& Entry(int number) const;

    // Marks every cell of the entry revealed; nothing else changes.
    void RevealEntry(const TPuzzleEntry& entry);

    // The cell at a grid position, or nullptr for a square without a letter.
    const TLetterCell* CellAt(int row, int column) const;

  private:
    TLetterCell* FindCell(int row, int column) const;

    std::vector<TPuzzleEntry> entries_;
    std::vector<std::unique_ptr<TLetterCell>> cells_;
};

} // namespace puzzle
