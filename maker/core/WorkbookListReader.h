#pragma once

#include "maker/core/WordListReader.h"

#include <string_view>

// Reads a word list from an Excel workbook (.xlsx): the first sheet, its first two columns, a
// header row recognised as in a text list. The workbook is a zip archive of XML parts, read with
// minizip and expat.
namespace maker {

// A zip archive's first bytes, which every .xlsx starts with.
bool LooksLikeZip(std::string_view bytes);

// Excel 97-2003's compound file, which is refused with its own message.
bool LooksLikeOldExcel(std::string_view bytes);

TListReading ReadWorkbookList(std::string_view bytes);

// Any list file the maker opens: a workbook by its content, whatever its name says, otherwise
// text (see ReadWordListFile).
TListReading ReadListFile(std::string_view bytes);

} // namespace maker
