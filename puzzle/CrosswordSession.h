#pragma once

#include "puzzle/Attempt.h"
#include "puzzle/Crossword.h"
#include "puzzle/ResultSummary.h"

#include <string>
#include <vector>

namespace puzzle {

// What checking a typed answer came to.
enum class TAnswerOutcome { Right, Wrong, NoQuestionChosen };

struct TCheckResult {
    TAnswerOutcome Outcome;
    // What the student is told in a message box; empty after a right answer.
    std::string Message;
};

// The chosen entry as the crossword window shows it.
struct TEntryChoice {
    std::string Clue;
    std::string NumberText;         // "1", "2"...
    std::vector<TTextRun> ClueRuns; // the clue with its styles, when it has any
};

// One student's attempt at a crossword, from the program's start to its end: the crossword
// with its revealed cells, the chosen entry, the solved entries, the count and the grade, and
// the start time. Everything it takes and gives is UTF-8.
class TCrosswordSession {
  public:
    // The description must outlive the session.
    explicit TCrosswordSession(const TCrosswordDescription& description);
    TCrosswordSession(const TCrosswordSession&) = delete;
    TCrosswordSession& operator=(const TCrosswordSession&) = delete;

    // The clock's time text when the attempt began; quoted by the result summary.
    void SetStartTime(const std::string& timeText);

    // Chooses entry `number` (1 to the entry count), solved or not; the answer is to be typed
    // afresh.
    TEntryChoice SelectEntry(int number);

    // Compares `answer` whole with the chosen entry's answer, case and blanks included. A right
    // answer reveals the entry's cells and marks it solved for good. Every check ends with
    // EvaluateAttempt.
    TCheckResult CheckAnswer(const std::string& answer);

    // Recounts the solved entries into the count text and sets the grade text.
    void EvaluateAttempt();

    // The five summary lines for the clock's date and time texts of this moment.
    journal::TResultSummary BuildResultSummary(const std::string& dateText,
                                               const std::string& timeText) const;

    const TCrosswordDescription& Description() const { return description_; }
    const TCrossword& Crossword() const { return crossword_; }
    // 0 until an entry is chosen.
    int ChosenEntry() const { return chosenEntry_; }
    bool IsSolved(int number) const;
    // "Кол-во" until the first check, then the number of solved entries.
    std::string CountText() const;
    // "Оценка" until the first check, then "Оценка 2" to "Оценка 5".
    std::string GradeText() const;
    const TAttempt& Attempt() const { return attempt_; }
    // The letter of one cell, letter counted from 1; what the board shows once it is revealed.
    std::string Letter(int number, int letter) const;

  private:
    const TCrosswordDescription& description_;
    TCrossword crossword_;
    TAttempt attempt_;
    int chosenEntry_ = 0;
};

} // namespace puzzle
