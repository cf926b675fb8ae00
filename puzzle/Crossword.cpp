/*
 * Builds the grid from a description and answers questions about its cells and entries. The
 * constructor lays each answer out letter by letter and creates a cell the first time a square is
 * used, so crossing entries share one. cells_ owns the cells, while grid_ and the entries point to
 * them. A shared cell's revealed state therefore shows in each entry that crosses there. Rows,
 * columns and entry numbers count from 1.
 */
#include "puzzle/Crossword.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace puzzle {

namespace {

// The letters of a UTF-8 word, one string each.
std::vector<std::string> LettersOf(std::string_view word) {
    std::vector<std::string> letters;
    for (std::size_t k = 0; k < word.size();) {
        std::size_t length = 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. A word of two Cyrillic letters
        // has four bytes and gives two strings.
        while (k + length < word.size() &&
               (static_cast<unsigned char>(word[k + length]) & 0xC0) == 0x80) {
            ++length;
        }
        letters.emplace_back(word.substr(k, length));
        k += length;
    }
    return letters;
}

} // namespace

TCrossword::TCrossword(const TCrosswordDescription& description)
    : rowCount_(description.RowCount), columnCount_(description.ColumnCount),
      grid_(static_cast<std::size_t>(std::max(0, rowCount_ * columnCount_))) {
    entries_.reserve(description.Entries.size());
    for (const TEntryDescription& data : description.Entries) {
        TPuzzleEntry entry;
        entry.Number = data.Number;
        // A shown number of 0 means none was given, so the entry's own number is shown.
        entry.ShownNumber = data.ShownNumber != 0 ? data.ShownNumber : data.Number;
        entry.Direction = data.Direction;
        entry.Answer = data.Answer;
        entry.Clue = data.Clue;
        entry.FirstRow = data.FirstRow;
        entry.FirstColumn = data.FirstColumn;
        const bool down = data.Direction == TEntryDirection::edDown;
        // The marker is the square before the first letter: for a start at row 3, column 5 it is
        // (3, 4) across and (2, 5) down. For an entry starting at the edge it lies at 0, outside
        // the grid; only letters are range-checked.
        entry.MarkerRow = data.FirstRow - (down ? 1 : 0);
        entry.MarkerColumn = data.FirstColumn - (down ? 0 : 1);

        const std::vector<std::string> letters = LettersOf(entry.Answer);
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const int offset = static_cast<int>(k);
            const int row = data.FirstRow + (down ? offset : 0);
            const int column = data.FirstColumn + (down ? 0 : offset);
            // Must come before Index, which checks nothing itself.
            if (row < 1 || row > rowCount_ || column < 1 || column > columnCount_) {
                throw std::invalid_argument("entry " + std::to_string(entry.Number) +
                                            " leaves the grid");
            }
            // A reference to the grid's slot, so assigning the new cell below also enters it in
            // the grid.
            TLetterCell*& cell = grid_[Index(row, column)];
            if (cell == nullptr) {
                // Allocated singly, so the pointers in grid_ and the entries stay valid while
                // cells_ grows.
                cells_.push_back(std::make_unique<TLetterCell>());
                cell = cells_.back().get();
                cell->Row = row;
                cell->Column = column;
                cell->Letter = letters[k];
            } else if (cell->Letter != letters[k]) {
                throw std::invalid_argument("crossing letters disagree at entry " +
                                            std::to_string(entry.Number));
            }
            // Records which entry uses the cell and at which letter, counted from 1.
            cell->Owners.push_back({entry.Number, offset + 1});
            entry.Cells.push_back(cell);
        }
        entries_.push_back(std::move(entry));
    }
    // A second pass, since an entry can share its shown number with one that comes later.
    for (TPuzzleEntry& entry : entries_) {
        entry.NumberShared = std::any_of(entries_.begin(), entries_.end(), [&](const auto& other) {
            return &other != &entry && other.ShownNumber == entry.ShownNumber;
        });
    }
}

std::vector<const TLetterCell*> TCrossword::Cells() const {
    std::vector<const TLetterCell*> cells;
    cells.reserve(cells_.size());
    for (const auto& cell : cells_) {
        cells.push_back(cell.get());
    }
    return cells;
}

const TPuzzleEntry& TCrossword::Entry(int number) const {
    // Looks up by position, not by the Number field, so descriptions must come in the order 1, 2,
    // 3. A number out of range makes at() throw.
    return entries_.at(static_cast<size_t>(number - 1));
}

void TCrossword::RevealEntry(const TPuzzleEntry& entry) {
    for (const TLetterCell* cell : entry.Cells) {
        // The loop sees the cell as const, so the change goes through the grid's pointer to the
        // same cell.
        grid_[Index(cell->Row, cell->Column)]->Revealed = true;
    }
}

const TLetterCell* TCrossword::CellAt(int row, int column) const {
    if (row < 1 || row > rowCount_ || column < 1 || column > columnCount_) {
        // Null also comes back for a square inside the grid that no answer uses.
        return nullptr;
    }
    return grid_[Index(row, column)];
}

std::size_t TCrossword::Index(int row, int column) const {
    // Row by row: with 10 columns, row 2, column 3 is 1 * 10 + 2 = 12.
    return static_cast<std::size_t>((row - 1) * columnCount_ + (column - 1));
}

} // namespace puzzle
