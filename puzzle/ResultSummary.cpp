#include "puzzle/ResultSummary.h"

#include "platform/CodePage.h"

TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                  const std::string& timeText) {
    using platform::Utf8ToWindows1251;
    return TResultSummary{{
        Utf8ToWindows1251("кол-во отвеченных ") + attempt.CountText,
        attempt.GradeText,
        Utf8ToWindows1251("Дата ") + dateText,
        Utf8ToWindows1251("Время начала ") + attempt.StartTime,
        Utf8ToWindows1251("Время окончания ") + timeText,
    }};
}
