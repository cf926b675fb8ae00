#pragma once

#include <string>
#include <vector>

namespace puzzle {

struct TLetterCell;

enum class TEntryDirection { edAcross, edDown };

// One question of the crossword. Texts are UTF-8.
struct TPuzzleEntry {
    int Number = 0;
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

    // "1" to "10": what the number field shows and what the answer check compares.
    std::string NumberText() const { return std::to_string(Number); }
};

} // namespace puzzle
