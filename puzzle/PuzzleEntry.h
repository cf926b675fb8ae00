#pragma once

#include <string>
#include <vector>

namespace puzzle {

struct TLetterCell;

enum class TEntryDirection { edAcross, edDown };

// One question of the crossword. Texts are UTF-8.
struct TPuzzleEntry {
    int Number = 0;      // 1 to the entry count
    int ShownNumber = 0; // as printed in the grid
    // Another entry, of the other direction, is shown with the same number.
    bool NumberShared = false;
    TEntryDirection Direction = TEntryDirection::edAcross;
    std::string Answer;
    std::string Clue;
    int FirstRow = 0;
    int FirstColumn = 0;
    // The square just before letter 1, where the entry's number button stands.
    int MarkerRow = 0;
    int MarkerColumn = 0;
    // In letter order; owned by the crossword.
    std::vector<const TLetterCell*> Cells;

    // What the number field shows: "1" to "10" for the vitamin crossword; a number shared by an
    // across and a down word carries the word's direction, "11→" or "11↓".
    std::string NumberText() const {
        std::string text = std::to_string(ShownNumber);
        if (NumberShared) {
            text += Direction == TEntryDirection::edAcross ? "\u2192" : "\u2193";
        }
        return text;
    }
};

} // namespace puzzle
