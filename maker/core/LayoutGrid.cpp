/*
 * Keeps the letters of a growing crossword on a square canvas and decides whether a word may stand
 * at a position. Callers ask Fit or FitWithBox, then Place the word, and may take it back with
 * Remove. Cells, bounding box and word count change together in Place and Remove, and the other
 * methods only read them. LayoutOf turns canvas positions into a layout that starts at the origin.
 */
#include "maker/core/LayoutGrid.h"

#include <algorithm>
#include <cassert>

namespace maker {

// With maxSide 10 the canvas is 44 by 44 and its centre 22, so a crossword over the centre stays
// within rows 13 to 31. The cell count reads size_, which works because size_ is declared before
// cells_.
TLayoutGrid::TLayoutGrid(int maxSide)
    : size_(4 * maxSide + 4), maxSide_(maxSide),
      cells_(static_cast<std::size_t>(size_) * static_cast<std::size_t>(size_)) {}

bool TLayoutGrid::Inside(int row, int column) const {
    return row >= 0 && column >= 0 && row < size_ && column < size_;
}

// Cells off the canvas count as empty, so the neighbour checks in Fit need no bounds test of their
// own.
bool TLayoutGrid::HasLetter(int row, int column) const {
    return Inside(row, column) && cells_[row * size_ + column].letter != 0;
}

char32_t TLayoutGrid::LetterAt(int row, int column) const {
    return Inside(row, column) ? cells_[row * size_ + column].letter : 0;
}

std::optional<TLayoutGrid::TFit> TLayoutGrid::FitWithBox(const std::u32string& word, int row,
                                                         int column, TDirection direction) const {
    const int crossings = Fit(word, row, column, direction);
    if (crossings < 0) {
        return std::nullopt;
    }
    const int length = static_cast<int>(word.size());
    return TFit{crossings, WidthWith(length, row, column, direction),
                HeightWith(length, row, column, direction)};
}

// The grid must hold exactly the words in `placed`, because origin and size are read from its box;
// the crossings come from the caller, as the grid keeps no total.
TLayout TLayoutGrid::LayoutOf(const std::vector<TPlacement>& placed, int wordCount,
                              int crossings) const {
    TLayout layout;
    std::vector<bool> isPlaced(wordCount, false);
    for (TPlacement placement : placed) {
        placement.row -= MinRow();
        placement.column -= MinColumn();
        layout.placements.push_back(placement);
        isPlaced[placement.word] = true;
    }
    for (int word = 0; word < wordCount; ++word) {
        if (!isPlaced[word]) {
            layout.unplaced.push_back(word);
        }
    }
    layout.score = TLayoutScore{static_cast<int>(placed.size()), crossings, Width(), Height()};
    return layout;
}

TLayoutGrid::TBox TLayoutGrid::BoxWith(int length, int row, int column,
                                       TDirection direction) const {
    const int lastRow = direction == TDirection::Down ? row + length - 1 : row;
    const int lastColumn = direction == TDirection::Across ? column + length - 1 : column;
    // The box of an empty grid starts at 0, and taking the minimum with it would stretch the
    // result to the canvas corner.
    if (IsEmpty()) {
        return TBox{row, lastRow, column, lastColumn};
    }
    return TBox{std::min(box_.minRow, row), std::max(box_.maxRow, lastRow),
                std::min(box_.minColumn, column), std::max(box_.maxColumn, lastColumn)};
}

int TLayoutGrid::WidthWith(int length, int row, int column, TDirection direction) const {
    const TBox box = BoxWith(length, row, column, direction);
    return box.maxColumn - box.minColumn + 1;
}

int TLayoutGrid::HeightWith(int length, int row, int column, TDirection direction) const {
    const TBox box = BoxWith(length, row, column, direction);
    return box.maxRow - box.minRow + 1;
}

int TLayoutGrid::Fit(const std::u32string& word, int row, int column, TDirection direction) const {
    const int length = static_cast<int>(word.size());
    const int dRow = direction == TDirection::Down ? 1 : 0;
    const int dColumn = direction == TDirection::Across ? 1 : 0;
    const int endRow = row + length * dRow;
    const int endColumn = column + length * dColumn;
    // With the cells before and after the word on the canvas, all its letters are too, so the loop
    // below can index cells_ directly.
    if (!Inside(row - dRow, column - dColumn) || !Inside(endRow, endColumn)) {
        return -1;
    }
    // A letter there would make the word longer: three letters across from column 5 need columns 4
    // and 8 empty.
    if (HasLetter(row - dRow, column - dColumn) || HasLetter(endRow, endColumn)) {
        return -1;
    }
    const TBox box = BoxWith(length, row, column, direction);
    if (box.maxRow - box.minRow + 1 > maxSide_ || box.maxColumn - box.minColumn + 1 > maxSide_) {
        return -1;
    }
    int crossings = 0;
    for (int i = 0; i < length; ++i) {
        const int r = row + i * dRow;
        const int c = column + i * dColumn;
        const TCell& cell = cells_[r * size_ + c];
        if (cell.letter != 0) {
            const bool sameDirection =
                direction == TDirection::Across ? cell.across != 0 : cell.down != 0;
            // Equal letters are not enough: a cell already used in this direction would mean two
            // words overlapping along one line.
            if (cell.letter != word[i] || sameDirection) {
                return -1;
            }
            ++crossings;
        } else if (HasLetter(r + dColumn, c + dRow) || HasLetter(r - dColumn, c - dRow)) {
            // At a crossing the side cells belong to the crossed word, so only a new letter is
            // checked. For an across word they are the cells below and above.
            return -1;
        }
    }
    if (!IsEmpty() && crossings == 0) {
        return -1;
    }
    return crossings;
}

void TLayoutGrid::Place(const std::u32string& word, int row, int column, TDirection direction) {
    assert(Fit(word, row, column, direction) >= 0);
    // Saved before the box grows, since Remove could not tell the smaller box from the removed
    // word alone.
    previousBoxes_.push_back(box_);
    box_ = BoxWith(static_cast<int>(word.size()), row, column, direction);
    const int dRow = direction == TDirection::Down ? 1 : 0;
    const int dColumn = direction == TDirection::Across ? 1 : 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        TCell& cell = cells_[(row + static_cast<int>(i) * dRow) * size_ + column +
                             static_cast<int>(i) * dColumn];
        cell.letter = word[i];
        (direction == TDirection::Across ? cell.across : cell.down) = 1;
    }
    ++placedCount_;
}

void TLayoutGrid::Remove(const std::u32string& word, int row, int column, TDirection direction) {
    const int dRow = direction == TDirection::Down ? 1 : 0;
    const int dColumn = direction == TDirection::Across ? 1 : 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        TCell& cell = cells_[(row + static_cast<int>(i) * dRow) * size_ + column +
                             static_cast<int>(i) * dColumn];
        (direction == TDirection::Across ? cell.across : cell.down) = 0;
        // A crossing keeps its letter while the other word uses it. One flag per direction is
        // enough because Fit never lets two words of one direction share a cell.
        if (cell.across == 0 && cell.down == 0) {
            cell.letter = 0;
        }
    }
    // The saved box on top belongs to the latest Place, which is why words must leave in reverse
    // order.
    box_ = previousBoxes_.back();
    previousBoxes_.pop_back();
    --placedCount_;
}

} // namespace maker
