#pragma once

#include <array>
#include <string>

namespace puzzle {

// One student's attempt. Texts are UTF-8.
struct TAttempt {
    TAttempt();

    // Whether each entry has had a right answer; index 0 is entry 1. Never cleared.
    std::array<bool, 10> Solved{};
    // "Кол-во" and "Оценка" until the first evaluation.
    std::string CountText;
    std::string GradeText;
    // The clock's time text when the crossword window was created.
    std::string StartTime;

    bool& SolvedFlag(int entryNumber) { return Solved.at(static_cast<size_t>(entryNumber - 1)); }
};

// Recounts the solved flags into the count text ("0" to "10") and sets the grade text.
void EvaluateAttempt(TAttempt& attempt);

} // namespace puzzle
