#pragma once

#include "journal/AttemptRecord.h"
#include "puzzle/Attempt.h"

#include <array>
#include <string>
#include <vector>

namespace puzzle {

// The five lines that describe an attempt: count, grade, date, start time, end time.
// UTF-8, without line ends; the journal's record gives their texts.
// The result window shows the five; the journal writes the optional lines after them.
struct TResultSummary {
    std::array<std::string, journal::record::kResultLineCount> Lines;
    std::vector<std::string> OptionalLines = {};
};

// dateText and timeText are what the clock shows at this moment, in UTF-8. withQuestions adds
// the line of each question's outcome.
TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                  const std::string& timeText, bool withQuestions = false);

} // namespace puzzle
