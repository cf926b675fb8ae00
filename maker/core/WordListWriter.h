#pragma once

#include "maker/core/WordList.h"

#include <string>
#include <vector>

namespace maker {

// The table's rows as a list the maker and spreadsheets open again: UTF-8 with a byte-order mark
// (so that Excel takes it as UTF-8), a header row, semicolons between answer and clue, CR LF;
// a field that holds a semicolon, a quote, a line break or edge blanks is quoted, its quotes
// doubled.
std::string WriteWordList(const std::vector<TSourceRow>& rows);

} // namespace maker
