#pragma once

#include <string>
#include <vector>

// A teacher's list of answers and clues, checked row by row.
namespace maker {

// The longest answer, and the widest and tallest grid, that a crossword file may have.
inline constexpr int MaxAnswerLength = 40;
inline constexpr int MaxWordCount = 100;

enum class TProblemKind {
    AnswerEmpty,
    AnswerHasBlank,
    AnswerHasDigit,
    AnswerHasOtherCharacter,
    AnswerMixesAlphabets,
    AnswerTooShort,
    AnswerTooLong,
    DuplicateAnswer,
    ClueEmpty,
    // Of the whole list (line 0).
    ListEmpty,
    ListTooLarge,
    TooManyWords,
    WorkbookUnreadable, // a damaged .xlsx, or a zip file that holds no workbook
    OldExcelWorkbook,   // Excel 97-2003 (.xls), which is not read
};

// Why a row (or the whole list) was refused. Texts are UTF-8.
struct TRowProblem {
    int line = 0; // 1-based line of the row in the source; 0 for the whole list
    TProblemKind kind = TProblemKind::AnswerEmpty;
    std::string answer;    // the answer as written
    std::string character; // the offending character, if any
    int position = 0;      // its place among the answer's letters, from 1
    int otherLine = 0;     // where a duplicate answer first appears
};

struct TWordEntry {
    int line = 0;
    std::u32string answer; // upper-cased letters of one alphabet
    std::string clue;      // UTF-8, trimmed, line breaks made blanks
};

// A row as typed or read: two cells of UTF-8 text.
struct TSourceRow {
    int line = 0;
    std::string answer;
    std::string clue;
};

struct TWordList {
    std::vector<TWordEntry> words;
    std::vector<TRowProblem> problems; // in line order
};

// Checks the rows: every accepted row becomes a word, every refused one a problem.
TWordList ValidateRows(const std::vector<TSourceRow>& rows);

} // namespace maker
