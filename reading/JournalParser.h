#pragma once

#include "reading/JournalRow.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace reading {

// Reads a register journal into rows, without judging it: an attempt is a line of one space
// followed by the student line, then either the five result lines in their order (a finished
// attempt) or none (an unfinished one). Every other line becomes a stray row of its own, so
// nothing in the file is dropped. Line breaks may be CR LF, LF or CR, mixed; LF followed by CR
// is two breaks; any byte is a character. The rows view `bytes`, which must outlive them.
std::vector<TJournalRow> ParseJournal(std::string_view bytes, std::uint32_t source);

// The same split into lines that the parser uses.
std::vector<std::string_view> SplitLines(std::string_view bytes);

} // namespace reading
