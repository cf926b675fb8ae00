#pragma once

#include "reading/JournalRow.h"
#include "viewer/XlsxWorkbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace viewer {

// What a cell of the teacher's table is made of: its row, the row's texts, and the names of the
// journal the row comes from.
struct TCellSource {
    const reading::TJournalRow& Row;
    const reading::TRowTexts& Texts;
    std::string_view FileName;
    std::string_view Crossword;
    std::string_view Computer;
    int Longest; // characters of a journal's text shown at most
};

// A cell a spreadsheet holds as a number.
struct TCellNumber {
    double Value = 0;
    TXlsxWorkbook::TStyle Style = TXlsxWorkbook::TStyle::None;
};

// How a column puts its rows in order (RowOrder).
enum class TColumnOrder {
    Text,                // by the column's text (TAttemptColumn::OrderText), alphabetically
    Number,              // by TAttemptColumn::OrderNumber; a negative one is not known
    Moment,              // by the attempt's moment; a row without a date has none
    Line,                // by the line in its file
    FileThenLine,        // by the file's name in any case, then by the line
    CrosswordThenMoment, // by the crossword's name in any case, then by the moment
    ComputerThenMoment,  // by the computer's name in any case, then by the moment
};

// One column of the teacher's table, everything the table, its order, the exports and the
// window know of it. A column is added here and in TAttemptTableModel::TColumn, and nowhere else.
struct TAttemptColumn {
    const char* Title;
    // Its text as the screen, the print and the text exports show it, in UTF-8.
    void (*AppendText)(const TCellSource& cell, std::string& out);
    TColumnOrder Order;
    // For TColumnOrder::Text: the text ordered by, none when the row does not have one.
    std::optional<std::string_view> (*OrderText)(const reading::TRowTexts& texts) = nullptr;
    // For TColumnOrder::Number.
    int (*OrderNumber)(const reading::TJournalRow& row) = nullptr;
    // The number a spreadsheet holds, when the cell is one; otherwise it holds the text.
    std::optional<TCellNumber> (*SpreadsheetNumber)(const reading::TJournalRow& row) = nullptr;
    bool RightAligned = false;
    // The widest text of a known form the column shows, which it is made wide enough for.
    const char* WidestForm = nullptr;
    // The widest the column is made at first, in pixels (its long texts are in the tooltip).
    int WidestAtFirst = 0;
};

// The columns, in the order of TAttemptTableModel::TColumn.
const TAttemptColumn& AttemptColumn(int column);

} // namespace viewer
