/*
 * Plays the crossword from VitaminCrossword() through a session as a student would, and checks
 * what an answer changes: revealed cells, solved flags, count, grade and message. Order matters,
 * because CheckAnswer judges the text against the entry last chosen with SelectEntry and reports
 * NoQuestionChosen when there is none. The fixture holds one session and gathers the messages
 * shown, while the table of answers and the tests of the initial state build sessions of their
 * own.
 */
#include "puzzle/CrosswordSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace puzzle;

using puzzle::TAnswerOutcome;
using puzzle::TCheckResult;
using puzzle::TCrosswordSession;

const std::string kWrong = "Неправильно";
const std::string kNoQuestion =
    "Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и ответчайте.";

// Counts cells, not letters of entries, so a letter shared by two crossing words adds one.
int RevealedCount(const TCrosswordSession& session) {
    int n = 0;
    for (const auto& cell : session.Crossword().Cells()) {
        n += cell->Revealed ? 1 : 0;
    }
    return n;
}

// The messages a student would have seen, one box per check that told something.
class AnswerCheck : public ::testing::Test {
  protected:
    void Choose(int number) { session.SelectEntry(number); }
    void Answer(const std::string& typed) {
        const TCheckResult result = session.CheckAnswer(typed);
        // A right answer comes back with an empty message, so an empty list means that nothing was
        // shown.
        if (!result.Message.empty()) {
            shown.push_back(result.Message);
        }
    }

    // GoogleTest makes a new fixture object for each test, so no letters, flags or counts carry
    // over.
    TCrosswordSession session{VitaminCrossword()};
    std::vector<std::string> shown;
};

TEST_F(AnswerCheck, SelectingShowsTheClueAndNumberAndEmptiesTheAnswer) {
    const auto ten = session.SelectEntry(10);
    EXPECT_EQ(ten.Clue, session.Crossword().Entry(10).Clue);
    EXPECT_TRUE(ten.Clue.starts_with("Заболевание детей, связанное с недостатком витамина D."));
    EXPECT_EQ(ten.NumberText, "10");
    EXPECT_EQ(session.ChosenEntry(), 10);
    const auto three = session.SelectEntry(3);
    EXPECT_EQ(three.Clue, session.Crossword().Entry(3).Clue);
    EXPECT_EQ(three.NumberText, "3");
    EXPECT_EQ(session.ChosenEntry(), 3);
}

// The text is neither trimmed, folded to one case nor matched by look. A Latin A is one byte in
// UTF-8 and the Cyrillic А two, so words that look alike still differ.
TEST_F(AnswerCheck, TypedAnswersAreComparedByteForByte) {
    struct Case {
        const char* what;
        int entry;
        std::string answer;
        bool right;
    };
    const Case cases[] = {
        {"right", 10, "РАХИТ", true},
        {"lower case", 10, "рахит", false},
        {"blank before", 10, " РАХИТ", false},
        {"blank after", 10, "РАХИТ ", false},
        {"Latin P, A, X", 10, "PAXИТ", false},
        {"Latin A alone", 10, "РAХИТ", false},
        {"Ё for Е", 6, "РЁТИНОЛ", false},
        {"empty", 8, "", false},
        {"a character the code page lacks", 8, "ЦИНГ\xe2\x82\xac", false},
        {"a character the code page lacks, where \"?\" would stand", 8, "ЦИНГ?", false},
        {"right, with the soft sign", 9, "ЭРГОКАЛЬЦИФЕРОЛ", true},
        {"entry 1's answer under number 10", 10, "ВИТАМИНЫ", false},
    };
    for (const Case& c : cases) {
        // A session per case keeps the letters and count of a right answer out of the next one.
        TCrosswordSession fresh(VitaminCrossword());
        fresh.SelectEntry(c.entry);
        const TCheckResult result = fresh.CheckAnswer(c.answer);

        const size_t cells = fresh.Crossword().Entry(c.entry).Cells.size();
        // All or nothing: РАХИТ shows its five cells, and a near miss shows none.
        EXPECT_EQ(static_cast<size_t>(RevealedCount(fresh)), c.right ? cells : 0u) << c.what;
        EXPECT_EQ(fresh.IsSolved(c.entry), c.right) << c.what;
        EXPECT_EQ(result.Outcome, c.right ? TAnswerOutcome::Right : TAnswerOutcome::Wrong)
            << c.what;
        EXPECT_EQ(result.Message, c.right ? "" : kWrong) << c.what;
        // Even a wrong first check replaces the initial text of the count with "0".
        EXPECT_EQ(fresh.CountText(), c.right ? "1" : "0") << c.what;
    }
}

TEST_F(AnswerCheck, NumberTenNeverTouchesEntryOne) {
    Choose(10);
    Answer("РАХИТ");
    EXPECT_TRUE(session.IsSolved(10));
    EXPECT_FALSE(session.IsSolved(1));
    // Entry 1 runs down column 4 and entry 10 along row 2 from column 15. They share no cell, so a
    // letter showing here would mean that the two numbers were mixed up.
    for (const TLetterCell* cell : session.Crossword().Entry(1).Cells) {
        EXPECT_FALSE(cell->Revealed);
    }
}

TEST_F(AnswerCheck, NoQuestionChosenShowsTheMessageOnceAndStillEvaluates) {
    // This call bypasses Answer, so its message isn't collected; the one in the list comes from
    // the second check.
    EXPECT_EQ(session.CheckAnswer("РАХИТ").Outcome, TAnswerOutcome::NoQuestionChosen);
    Answer("РАХИТ");
    EXPECT_EQ(shown, std::vector<std::string>{kNoQuestion});
    EXPECT_EQ(session.CountText(), "0");
    EXPECT_EQ(session.GradeText(), "Оценка 2");
    EXPECT_EQ(RevealedCount(session), 0);
}

TEST_F(AnswerCheck, RightAnswerToEntryTwoLeavesTheCrossedEntriesUnsolved) {
    Choose(2);
    Answer("ЦИАНОКОБАЛАМИН");
    EXPECT_EQ(RevealedCount(session), 14);
    // These five each have one letter showing through entry 2, but a visible crossing letter
    // doesn't count as an answer.
    for (const int down : {1, 3, 5, 7, 9}) {
        EXPECT_FALSE(session.IsSolved(down));
    }
    EXPECT_EQ(session.CountText(), "1");
}

TEST_F(AnswerCheck, RepeatedAndThenWrongAnswersKeepLettersFlagAndCount) {
    Choose(4);
    Answer("ТИАМИН");
    // Solving the same entry twice counts once.
    Answer("ТИАМИН");
    EXPECT_EQ(session.CountText(), "1");
    EXPECT_TRUE(shown.empty());

    Answer("ТИАМИНЫ");
    EXPECT_EQ(shown, std::vector<std::string>{kWrong});
    EXPECT_TRUE(session.IsSolved(4));
    EXPECT_EQ(session.CountText(), "1");
    EXPECT_EQ(RevealedCount(session), 6);

    // Choosing a solved entry again keeps its letters and its flag.
    Choose(4);
    EXPECT_TRUE(session.IsSolved(4));
    EXPECT_EQ(RevealedCount(session), 6);
}

// Six solved still earn 2, seven earn 3, eight earn 4 and nine or more earn 5. The step to ten
// matters because as text "10" sorts before "7" and would drop the grade back.
TEST_F(AnswerCheck, GradeFollowsTheCountAsANumber) {
    // Entries solved in number order; each step's count and grade.
    const char* grades[] = {"Оценка 2", "Оценка 2", "Оценка 2", "Оценка 2", "Оценка 2",
                            "Оценка 2", "Оценка 3", "Оценка 4", "Оценка 5", "Оценка 5"};
    for (int number = 1; number <= 10; ++number) {
        Choose(number);
        Answer(session.Crossword().Entry(number).Answer);
        EXPECT_EQ(session.CountText(), std::to_string(number));
        EXPECT_EQ(session.GradeText(), grades[number - 1]) << number;
    }
    // All ten words have 85 letters, but nine cells are shared, which leaves 76.
    EXPECT_EQ(RevealedCount(session), 76);
    EXPECT_TRUE(shown.empty());
}

TEST(Evaluation, BeforeAnyCheckTheTextsAreTheInitialOnes) {
    const TCrosswordSession session(VitaminCrossword());
    EXPECT_EQ(session.CountText(), "Кол-во");
    EXPECT_EQ(session.GradeText(), "Оценка");
    for (int number = 1; number <= 10; ++number) {
        EXPECT_FALSE(session.IsSolved(number));
    }
    // Entries are numbered from 1, so 0 can stand for no choice.
    EXPECT_EQ(session.ChosenEntry(), 0);
}

TEST(Evaluation, TheLettersOfEachEntryAreItsAnswersLetters) {
    const TCrosswordSession session(VitaminCrossword());
    // The arguments are entry and letter position, both from 1, and the letter is given though the
    // cell is still hidden. Position 8 of ЭРГОКАЛЬЦИФЕРОЛ is Ь.
    EXPECT_EQ(session.Letter(2, 1), "Ц");
    EXPECT_EQ(session.Letter(9, 8), "Ь");
    EXPECT_EQ(session.Letter(1, 8), "Ы");
}

} // namespace
