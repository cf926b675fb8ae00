#pragma once

#include "journal/AttemptRecord.h"
#include "puzzle/Attempt.h"

#include <array>
#include <string>

namespace puzzle {

// The five lines that describe an attempt: count, grade, date, start time, end time.
// UTF-8, without line ends; the journal's record gives their texts.
struct TResultSummary {
    std::array<std::string, journal::record::kResultLineCount> Lines;
};

// dateText and timeText are what the clock shows at this moment, in UTF-8.
TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                  const std::string& timeText);

} // namespace puzzle
