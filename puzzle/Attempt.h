#pragma once

#include <array>
#include <string>

// One student's attempt, held by the crossword window for the whole run.
// All texts are Windows-1251 bytes.
struct TAttempt {
    TAttempt();

    // "0" until the entry's first right answer, then "1"; index 0 is entry 1.
    std::array<std::string, 10> Solved;
    // "Кол-во" and "Оценка" until the first evaluation.
    std::string CountText;
    std::string GradeText;
    // The clock's time text when the crossword window was created.
    std::string StartTime;

    std::string& SolvedFlag(int entryNumber) {
        return Solved.at(static_cast<size_t>(entryNumber - 1));
    }
};

// Recounts the solved flags into the count text ("0" to "10") and sets the grade text.
void EvaluateAttempt(TAttempt& attempt);
