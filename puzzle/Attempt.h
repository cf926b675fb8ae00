#pragma once

#include "puzzle/CrosswordDescription.h"

#include <optional>
#include <string>
#include <vector>

namespace puzzle {

// One student's attempt. Texts are UTF-8.
struct TAttempt {
    explicit TAttempt(int entryCount)
        : Solved(static_cast<std::size_t>(entryCount), false),
          WrongTries(static_cast<std::size_t>(entryCount), 0) {}

    // Whether each entry has had a right answer; index 0 is entry 1. Never cleared.
    std::vector<bool> Solved;
    // Wrong answers checked for each entry before it was solved.
    std::vector<int> WrongTries;
    // The last evaluation's count and grade; empty until the first one.
    std::optional<int> Count;
    std::optional<int> Grade;
    // The clock's time text when the crossword window was created.
    std::string StartTime;

    void MarkSolved(int entryNumber) {
        Solved.at(static_cast<std::size_t>(entryNumber - 1)) = true;
    }
    void CountWrongTry(int entryNumber) {
        if (!IsSolved(entryNumber)) {
            ++WrongTries.at(static_cast<std::size_t>(entryNumber - 1));
        }
    }
    bool IsSolved(int entryNumber) const {
        return Solved.at(static_cast<std::size_t>(entryNumber - 1));
    }
};

// Recounts the solved flags into the count and grades it.
void EvaluateAttempt(TAttempt& attempt, const TGrading& grading);

} // namespace puzzle
