#pragma once

#include "puzzle/CrosswordDescription.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Crossword files as teachers bring them: ipuz (the crossword maker's and other programs') and
// Across Lite .puz. Each format has its reader; what follows from the grid is shared.
namespace puzzle {

// A file that is no crossword the trainer can play. The message is Russian and names the file
// and what is wrong with it.
class TCrosswordFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kLargestCrosswordFile = std::size_t{4} << 20;
inline constexpr int kLargestGridSide = 40;
// The trainer's board, at the crossword window's opening size, shows a grid up to this many
// squares a side without scrolling; a larger one scrolls.
inline constexpr int kLargestGridShownWhole = 32;

// Reads the crossword at `path` (UTF-8), of either format, told apart by its content. Its
// entries keep the file's numbers; its journal is named after the file.
TCrosswordDescription ReadCrosswordFile(const std::string& path);

// The same for the file's bytes; `fileName` names it in messages and in the journal's name.
TCrosswordDescription ParseCrosswordFile(std::string_view bytes, const std::string& fileName);

// "Кроссворд «name» не открыт: what."
std::string CrosswordFileMessage(const std::string& fileName, const std::string& what);

// A journal file name for a crossword file's name (without its folder): the stem with characters
// that Windows does not allow in file names replaced by "_", trailing dots and blanks dropped,
// reserved device names and the vitamin journal's own name avoided, at most 100 characters, and
// ".dat".
std::string JournalFileNameFor(std::string_view crosswordFileName);

} // namespace puzzle
