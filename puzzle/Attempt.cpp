#include "puzzle/Attempt.h"

namespace puzzle {

TAttempt::TAttempt() : CountText("Кол-во"), GradeText("Оценка") {}

void EvaluateAttempt(TAttempt& attempt) {
    int count = 0;
    for (const bool solved : attempt.Solved) {
        count += solved ? 1 : 0;
    }
    attempt.CountText = std::to_string(count);

    // Thresholds on the number, never on the text ("10" sorts before "9").
    const char* grade = "Оценка 2";
    if (count >= 9) {
        grade = "Оценка 5";
    } else if (count == 8) {
        grade = "Оценка 4";
    } else if (count == 7) {
        grade = "Оценка 3";
    }
    attempt.GradeText = grade;
}

} // namespace puzzle
