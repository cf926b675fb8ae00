#pragma once

#include "puzzle/Attempt.h"
#include "puzzle/Crossword.h"
#include "puzzle/StudentMessages.h"

#include <string>
#include <vector>

// The three fields of the crossword window that choosing and checking work on, as
// Windows-1251 texts.
struct TEntryFields {
    std::vector<std::string> ClueLines; // the clue box
    std::string NumberText;             // the number field: empty or "1" to "10"
    std::string AnswerText;             // the answer field
};

// Shows the entry's clue and number and empties the answer field.
void SelectEntry(const TPuzzleEntry& entry, TEntryFields& fields);

// Checks the answer field against the chosen entry: a right answer reveals the entry's cells
// and marks it solved, a wrong one is told to the student. Every check ends with an evaluation.
void CheckAnswer(const TEntryFields& fields, TCrossword& crossword, TAttempt& attempt,
                 IStudentMessages& messages);
