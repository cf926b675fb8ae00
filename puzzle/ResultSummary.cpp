/*
 * Copies an attempt and the two clock texts into one record, then formats it twice, for the main
 * lines and for the optional ones.
 */
#include "puzzle/ResultSummary.h"

namespace puzzle {

journal::TResultSummary BuildResultSummary(const TAttempt& attempt, const std::string& dateText,
                                           const std::string& timeText, bool withQuestions) {
    journal::record::TResult result{attempt.Count,     attempt.Grade, dateText,
                                    attempt.StartTime, timeText,      std::nullopt};
    if (withQuestions) {
        std::vector<journal::record::TQuestionOutcome> questions;
        for (std::size_t i = 0; i < attempt.Solved.size(); ++i) {
            // WrongTries is read at the same index, so it must hold at least as many items as
            // Solved.
            questions.push_back({attempt.Solved[i], attempt.WrongTries[i]});
        }
        result.Questions = std::move(questions);
    }
    return {journal::record::ResultLines(result), journal::record::OptionalLines(result)};
}

} // namespace puzzle
