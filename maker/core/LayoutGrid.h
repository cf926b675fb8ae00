#pragma once

#include "maker/core/Layout.h"

#include <optional>
#include <string>
#include <vector>

namespace maker {

// The working grid of the layout search: letters on a canvas large enough that a crossword
// within the side limit never reaches its edge, with the rules of a crossword checked on every
// placement and every placement undoable in reverse order.
class TLayoutGrid {
  public:
    explicit TLayoutGrid(int maxSide);

    bool IsEmpty() const { return placedCount_ == 0; }
    int Center() const { return size_ / 2; }

    // The number of crossings if the word may stand there, or -1: letters agree at every
    // crossing; no cell is shared with a word of the same direction; the cells before the first
    // and after the last letter are empty; a letter of its own has no neighbour at its sides;
    // on a non-empty grid it crosses at least one word; the crossword stays within the limit.
    int Fit(const std::u32string& word, int row, int column, TDirection direction) const;

    // Where a word fits: its crossings and the bounding box it would give.
    struct TFit {
        int crossings = 0;
        int width = 0;
        int height = 0;
        int Area() const { return width * height; }
        int Side() const { return width > height ? width : height; }
    };
    std::optional<TFit> FitWithBox(const std::u32string& word, int row, int column,
                                   TDirection direction) const;

    // Places a word that fits; Remove undoes the last Place.
    void Place(const std::u32string& word, int row, int column, TDirection direction);
    void Remove(const std::u32string& word, int row, int column, TDirection direction);

    // The bounding box if a word of this length were placed there.
    int WidthWith(int length, int row, int column, TDirection direction) const;
    int HeightWith(int length, int row, int column, TDirection direction) const;

    int MinRow() const { return box_.minRow; }
    int MinColumn() const { return box_.minColumn; }
    int Width() const { return IsEmpty() ? 0 : box_.maxColumn - box_.minColumn + 1; }
    int Height() const { return IsEmpty() ? 0 : box_.maxRow - box_.minRow + 1; }

    char32_t LetterAt(int row, int column) const;

    // The layout of the words placed (in grid positions), moved to the top left corner; the
    // words not among them are listed as not placed.
    TLayout LayoutOf(const std::vector<TPlacement>& placed, int wordCount, int crossings) const;

  private:
    struct TCell {
        char32_t letter = 0;
        unsigned char across = 0; // a word of that direction uses the cell
        unsigned char down = 0;
    };
    struct TBox {
        int minRow = 0;
        int maxRow = -1;
        int minColumn = 0;
        int maxColumn = -1;
    };

    bool Inside(int row, int column) const;
    bool HasLetter(int row, int column) const;
    TBox BoxWith(int length, int row, int column, TDirection direction) const;

    int size_;
    int maxSide_;
    int placedCount_ = 0;
    std::vector<TCell> cells_;
    TBox box_;
    std::vector<TBox> previousBoxes_;
};

// Calls place(row, column, direction) for every place where `letters` crosses the word placed
// as `other`, letter by letter: the placed word's letters, then the word's own. Whether the word
// fits there is not asked.
template <typename Place>
void ForEachCrossing(const std::u32string& crossed, const TPlacement& other,
                     const std::u32string& letters, Place place) {
    const bool otherDown = other.direction == TDirection::Down;
    const TDirection direction = otherDown ? TDirection::Across : TDirection::Down;
    const int length = static_cast<int>(letters.size());
    for (int j = 0; j < static_cast<int>(crossed.size()); ++j) {
        for (int i = 0; i < length; ++i) {
            if (letters[i] == crossed[j]) {
                place(other.row + (otherDown ? j : -i), other.column + (otherDown ? -i : j),
                      direction);
            }
        }
    }
}

// The same for every placed word in order: a place where it crosses two words comes twice.
template <typename Place>
void ForEachCrossing(const std::vector<std::u32string>& answers,
                     const std::vector<TPlacement>& placed, const std::u32string& letters,
                     Place place) {
    for (const TPlacement& other : placed) {
        ForEachCrossing(answers[other.word], other, letters, place);
    }
}

} // namespace maker
