#pragma once

#include <string>
#include <vector>

namespace puzzle {

// An entry that uses a cell, and which of its letters the cell holds (counted from 1).
struct TCellOwner {
    int EntryNumber = 0;
    int LetterPosition = 0;
};

// One lettered square of the board.
struct TLetterCell {
    int Row = 0;
    int Column = 0;
    std::string Letter; // one letter, UTF-8
    bool Revealed = false;
    // One owner, or two at a crossing (one across, one down).
    std::vector<TCellOwner> Owners;
};

} // namespace puzzle
