/*
 * Derives count and grade afresh from the solved flags, so repeated evaluation does not add up.
 */
#include "puzzle/Attempt.h"

#include <algorithm>

namespace puzzle {

void EvaluateAttempt(TAttempt& attempt, const TGrading& grading) {
    const int count =
        static_cast<int>(std::count(attempt.Solved.begin(), attempt.Solved.end(), true));
    attempt.Count = count;
    attempt.Grade = grading.GradeFor(count, static_cast<int>(attempt.Solved.size()));
}

} // namespace puzzle
