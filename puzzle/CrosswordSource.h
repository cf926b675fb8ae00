#pragma once

#include "puzzle/CrosswordDescription.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// What a crossword file holds, whatever its format: each format's reader fills a source, and
// one builder makes the description the trainer plays from it.
namespace puzzle {

// A fault of a file's content, in Russian; the file's reader puts the file's name in front.
class TCrosswordContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void RefuseContent(const std::string& what);

struct TSourceCell {
    bool Open = false;
    int Number = 0;     // as printed in the square, 0 for none
    std::string Letter; // the solution's letter in upper case, empty when the file gives none
    bool Circled = false;
    std::string Shade; // "#rrggbb"
    bool BarTop = false, BarRight = false, BarBottom = false, BarLeft = false;
};

struct TSourceClue {
    TEntryDirection Direction = TEntryDirection::edAcross;
    int Number = 0;   // 0: the clue has none, and its cells place it
    std::string Text; // as the file writes it, markup included
    std::optional<std::string> Answer;
    std::vector<std::pair<int, int>> Cells; // (row, column) from 0, when the file lists them
};

struct TCrosswordSource {
    int Width = 0;
    int Height = 0;
    std::vector<TSourceCell> Cells; // row by row
    std::vector<TSourceClue> Clues;
    std::string Title;
    std::string Author;

    TSourceCell& At(int row, int column) {
        return Cells[static_cast<std::size_t>(row * Width + column)];
    }
    const TSourceCell& At(int row, int column) const {
        return Cells[static_cast<std::size_t>(row * Width + column)];
    }
    bool Open(int row, int column) const {
        return row >= 0 && row < Height && column >= 0 && column < Width && At(row, column).Open;
    }
};

// "строка 2, столбец 3" for a square counted from 0.
std::string PlaceText(int row, int column);
const char* DirectionText(TEntryDirection direction);

// Whether a word of two or more squares in that direction starts at the square (row, column from
// 0): words end at blocks, bars and the edge.
bool StartsWord(const TCrosswordSource& source, int row, int column, TEntryDirection direction);

// Numbers the open squares as printed crosswords do: row by row, every square that starts an
// across or a down word of two or more squares (words end at blocks, bars and the edge).
void NumberStandardly(TCrosswordSource& source);

// The description of the crossword: its entries in the order of their numbers, across before
// down, each keeping its number; styled clues; marked squares; the title (the file's stem when
// it has none) and the journal named after the file. Throws TCrosswordContentError for what the
// trainer cannot play.
TCrosswordDescription BuildCrossword(const TCrosswordSource& source, const std::string& fileName);

} // namespace puzzle
