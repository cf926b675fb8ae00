#pragma once

#include <vector>

namespace puzzle {
class TCrossword;
}

// Where the board's controls stand, in pixels relative to the board, as the window was drawn.
// Cell sizes on the board follow the grid only roughly, so each strip carries its own offsets.
namespace board {

struct TButtonPlace {
    int entry;
    const char* name; // the control's name
    int left, top, width, height;
};

struct TLetterPlace {
    int top;
    int left;
};

struct TStripPlace {
    int entry;
    const char* name;
    int left, top, width, height;
    std::vector<int> separators; // from the near edge
    // Across strips: the word label's name and left offset. Down strips: one label per letter.
    const char* wordLabel;
    int wordLeft;
    std::vector<TLetterPlace> letters;
};

// In the order of the number table.
const std::vector<TButtonPlace>& NumberButtons();
// In creation order, which is the stacking order: each lies above the ones before it.
const std::vector<TStripPlace>& Strips();

// Throws std::logic_error unless every entry of the crossword has exactly one strip and one
// number button, each strip of the entry's direction, with one cell per letter.
void CheckAgainst(const puzzle::TCrossword& crossword);

} // namespace board
