#include "puzzle/CrosswordSession.h"

namespace puzzle {
namespace {

// The "o" in "крoссворде" is Latin.
constexpr const char* kNoQuestionChosen =
    "Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и ответчайте.";
constexpr const char* kWrongAnswer = "Неправильно";

} // namespace

void TCrosswordSession::SetStartTime(const std::string& timeText) {
    attempt_.StartTime = timeText;
}

TEntryChoice TCrosswordSession::SelectEntry(int number) {
    const TPuzzleEntry& entry = crossword_.Entry(number);
    chosenEntry_ = number;
    return {entry.Clue, entry.NumberText()};
}

TCheckResult TCrosswordSession::CheckAnswer(const std::string& answer) {
    TCheckResult result{TAnswerOutcome::NoQuestionChosen, kNoQuestionChosen};
    if (chosenEntry_ != 0) {
        const TPuzzleEntry& entry = crossword_.Entry(chosenEntry_);
        // Compared whole: every character, its case and every blank count.
        if (answer == entry.Answer) {
            crossword_.RevealEntry(entry);
            attempt_.SolvedFlag(chosenEntry_) = true;
            result = {TAnswerOutcome::Right, {}};
        } else {
            result = {TAnswerOutcome::Wrong, kWrongAnswer};
        }
    }
    EvaluateAttempt();
    return result;
}

void TCrosswordSession::EvaluateAttempt() {
    puzzle::EvaluateAttempt(attempt_);
}

TResultSummary TCrosswordSession::BuildResultSummary(const std::string& dateText,
                                                     const std::string& timeText) const {
    return puzzle::BuildResultSummary(attempt_, dateText, timeText);
}

bool TCrosswordSession::IsSolved(int number) const {
    return attempt_.Solved.at(static_cast<size_t>(number - 1));
}

std::string TCrosswordSession::CountText() const {
    return attempt_.CountText;
}

std::string TCrosswordSession::GradeText() const {
    return attempt_.GradeText;
}

std::string TCrosswordSession::Letter(int number, int letter) const {
    return crossword_.Entry(number).Cells.at(static_cast<size_t>(letter - 1))->Letter;
}

} // namespace puzzle
