#pragma once

#include "puzzle/CrosswordFile.h"

// Across Lite crossword files (.puz): a binary header with checksums, the solution and the grid
// as letters, then the texts, in Windows-1252 (UTF-8 from the format's version 2.0), and
// optional sections such as the marked squares.
namespace puzzle {

// Whether the bytes begin as a .puz file does.
bool LooksLikePuz(std::string_view bytes);

// Throws TCrosswordFileError naming `fileName` and the fault.
TCrosswordDescription ParsePuz(std::string_view bytes, const std::string& fileName);

} // namespace puzzle
