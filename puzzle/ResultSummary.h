#pragma once

#include "journal/AttemptRecord.h"
#include "puzzle/Attempt.h"

#include <string>

namespace puzzle {

// The record of an attempt: count, grade, date, start time, end time, and the optional lines;
// dateText and timeText are what the clock shows at this moment, in UTF-8. withQuestions adds
// the line of each question's outcome.
journal::TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                           const std::string& timeText, bool withQuestions = false);

} // namespace puzzle
