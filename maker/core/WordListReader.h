#pragma once

#include "maker/core/WordList.h"

#include <string>
#include <string_view>

// Reads a list of answers and clues from a CSV or text file, or from cells pasted from a
// spreadsheet: first column the answer, second the clue, quotes as in CSV, a header row
// recognised and skipped. The encoding and the separator are detected and reported.
namespace maker {

// Larger files are refused: a word list is a few kilobytes.
inline constexpr std::size_t MaxListFileSize = 1024 * 1024;

// Spreadsheet: cells of a workbook, which carry their own encoding.
enum class TTextEncoding { Utf8, Utf16LittleEndian, Windows1251, Koi8R, Spreadsheet };

// A row of cells in UTF-8 as a spreadsheet holds them, with its 1-based row number.
struct TCellRow {
    int line = 0;
    std::vector<std::string> cells;
};

struct TListReading {
    TTextEncoding encoding = TTextEncoding::Utf8;
    char separator = '\0'; // '\t', ';' or ','; '\0' when rows have one column
    bool headerRow = false;
    std::vector<TSourceRow> rows; // as read, without the header and empty rows
    TWordList list;
};

// A file's bytes: UTF-8 (with or without a byte-order mark), UTF-16 with its byte-order mark
// (a spreadsheet's "Unicode text"), otherwise Windows-1251, or KOI8-R where its letters read as
// Russian text far better (an old Linux or mail program's list); separator tab, semicolon or
// comma.
TListReading ReadWordListFile(std::string_view bytes);

// Text pasted from a spreadsheet's cells or typed lines: UTF-8, its separator found as in a file.
TListReading ReadPastedCells(std::string_view utf8);

// A workbook's rows: the first two cells of each, the header row recognised as in a file.
TListReading ReadSpreadsheetRows(const std::vector<TCellRow>& rows);

} // namespace maker
