#include "puzzle/ResultSummary.h"

namespace puzzle {

TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                  const std::string& timeText) {
    return {journal::record::ResultLines(
        {attempt.Count, attempt.Grade, dateText, attempt.StartTime, timeText})};
}

} // namespace puzzle
