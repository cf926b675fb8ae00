#pragma once

#include "puzzle/CrosswordDescription.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// Crossword files in the open ipuz format (JSON, kind http://ipuz.org/crossword), as teachers make
// them with the crossword maker or other programs. Texts are UTF-8.
namespace puzzle {

// A file that is no crossword the trainer can play. The message is Russian and names the file
// and what is wrong with it.
class TCrosswordFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kLargestCrosswordFile = std::size_t{4} << 20;
inline constexpr int kLargestGridSide = 40;

// Reads the crossword at `path` (UTF-8). Its entries are numbered 1, 2... in the reading order of
// their first cells, across before down; its journal is named after the file.
TCrosswordDescription ReadIpuzFile(const std::string& path);

// The same for the file's bytes; `fileName` names it in messages and in the journal's name.
TCrosswordDescription ParseIpuz(std::string_view bytes, const std::string& fileName);

// A journal file name for a crossword file's name (without its folder): the stem with characters
// that Windows does not allow in file names replaced by "_", trailing dots and blanks dropped,
// reserved device names and the vitamin journal's own name avoided, at most 100 characters, and
// ".dat".
std::string JournalFileNameFor(std::string_view crosswordFileName);

} // namespace puzzle
