/*
 * Runs one attempt at a crossword: an entry is chosen, typed answers are checked against it, and
 * the outcome goes into the crossword's cells and the attempt's record. SelectEntry sets the
 * chosen entry that CheckAnswer reads; CheckAnswer updates crossword_ and attempt_ and then has
 * the attempt evaluated, so the count and grade texts are to be read after it.
 */
#include "puzzle/CrosswordSession.h"

namespace puzzle {
namespace {

// The "o" in "крoссворде" is Latin.
constexpr const char* kNoQuestionChosen =
    "Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и ответчайте.";
constexpr const char* kWrongAnswer = "Неправильно";

} // namespace

// Members initialise in the order the class declares them, so crossword_ is built before attempt_
// takes its entry count; swapping the declarations would break this.
TCrosswordSession::TCrosswordSession(const TCrosswordDescription& description)
    : description_(description), crossword_(description), attempt_(crossword_.EntryCount()) {}

void TCrosswordSession::SetStartTime(const std::string& timeText) {
    attempt_.StartTime = timeText;
}

TEntryChoice TCrosswordSession::SelectEntry(int number) {
    const TPuzzleEntry& entry = crossword_.Entry(number);
    chosenEntry_ = number;
    return {entry.Clue, entry.NumberText(),
            description_.Entries.at(static_cast<std::size_t>(number - 1)).ClueRuns};
}

TCheckResult TCrosswordSession::CheckAnswer(const std::string& answer) {
    TCheckResult result{TAnswerOutcome::NoQuestionChosen, kNoQuestionChosen};
    // The choice survives the check, so the same entry can be tried again after a wrong answer
    // without another SelectEntry.
    if (chosenEntry_ != 0) {
        const TPuzzleEntry& entry = crossword_.Entry(chosenEntry_);
        // Compared whole: every character, its case and every blank count.
        if (answer == entry.Answer) {
            crossword_.RevealEntry(entry);
            attempt_.MarkSolved(chosenEntry_);
            result = {TAnswerOutcome::Right, {}};
        } else {
            attempt_.CountWrongTry(chosenEntry_);
            result = {TAnswerOutcome::Wrong, kWrongAnswer};
        }
    }
    EvaluateAttempt();
    return result;
}

void TCrosswordSession::EvaluateAttempt() {
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // arguments and hides the namespace's function.
    puzzle::EvaluateAttempt(attempt_, description_.Grading);
}

journal::TResultSummary TCrosswordSession::BuildResultSummary(const std::string& dateText,
                                                              const std::string& timeText) const {
    return puzzle::BuildResultSummary(attempt_, dateText, timeText, description_.RecordsQuestions);
}

bool TCrosswordSession::IsSolved(int number) const {
    return attempt_.IsSolved(number);
}

std::string TCrosswordSession::CountText() const {
    return journal::record::CountText(attempt_.Count);
}

std::string TCrosswordSession::GradeText() const {
    return journal::record::GradeLine(attempt_.Grade);
}

std::string TCrosswordSession::Letter(int number, int letter) const {
    return crossword_.Entry(number).Cells.at(static_cast<size_t>(letter - 1))->Letter;
}

} // namespace puzzle
