#pragma once

#include "maker/core/CrosswordDraft.h"

#include <string>

namespace maker {

struct TIpuzDetails {
    std::string title;  // UTF-8
    std::string author; // UTF-8, may be empty
};

// The crossword as an ipuz document (JSON, UTF-8): the puzzle grid with numbers, 0 for a letter
// square without a number and "#" for a block; the solution grid with the letters; clues
// Across and Down as [number, clue] pairs by number.
std::string WriteIpuz(const TCrosswordDraft& draft, const TIpuzDetails& details);

} // namespace maker
