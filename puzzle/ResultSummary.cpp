#include "puzzle/ResultSummary.h"

namespace puzzle {

TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                  const std::string& timeText) {
    return TResultSummary{{
        std::string("кол-во отвеченных ") + attempt.CountText,
        attempt.GradeText,
        std::string("Дата ") + dateText,
        std::string("Время начала ") + attempt.StartTime,
        std::string("Время окончания ") + timeText,
    }};
}

} // namespace puzzle
