#pragma once

#include "puzzle/CrosswordFile.h"

// Crossword files in the open ipuz format (JSON, kind http://ipuz.org/crossword), as teachers make
// them with the crossword maker or other programs. Texts are UTF-8.
namespace puzzle {

// Throws TCrosswordFileError naming `fileName` and the fault.
TCrosswordDescription ParseIpuz(std::string_view bytes, const std::string& fileName);

} // namespace puzzle
