#pragma once

#include "maker/core/Layout.h"
#include "maker/core/WordList.h"
#include "puzzle/CrosswordDescription.h"

#include <string>
#include <vector>

namespace maker {

// A crossword file (the maker's own or another program's that the trainer plays) as the maker
// edits it: its words in the order of their numbers, the layout as the file has it, moved to the
// grid's top-left corner, and its title and author.
struct TImportedCrossword {
    std::vector<TWordEntry> words; // line 1, 2...: the table's rows
    TLayout layout;
    std::string title;
    std::string author;
};

TImportedCrossword ImportCrossword(const puzzle::TCrosswordDescription& crossword);

} // namespace maker
