/*
 * Checks how a chosen question and a typed answer become opened letters, solved flags, messages, a
 * count and a grade. SelectEntry fills the entry fields first; CheckAnswer then reads them against
 * the crossword, updates the crossword and the attempt, and reports through the message interface,
 * where a recorder keeps the texts. The fixture's objects last through a whole test, so the
 * effects of several answers add up. Expected texts pass through W, because answers and messages
 * are compared as Windows-1251 bytes.
 */
#include "puzzle/AnswerCheck.h"
#include "tests/puzzle/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the texts in the order shown, so a test can check their number as well as their wording;
// an empty list means that nothing was shown.
class RecordedMessages : public IStudentMessages {
  public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

const std::string kWrong = W("Неправильно");
const std::string kNoQuestion =
    W("Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и ответчайте.");

class AnswerCheck : public ::testing::Test {
  protected:
    void Choose(int number) { SelectEntry(crossword.Entry(number), fields); }
    // Call Choose first, except where the missing choice is itself the case.
    void Answer(const std::string& cp1251) {
        fields.AnswerText = cp1251;
        CheckAnswer(fields, crossword, attempt, messages);
    }
    int RevealedCount() const {
        int n = 0;
        // Goes over the crossword's cells and not the entries' lists, so a cell where two entries
        // cross counts once.
        for (const auto& cell : crossword.Cells()) {
            n += cell->Revealed ? 1 : 0;
        }
        return n;
    }

    TCrossword crossword;
    TAttempt attempt;
    TEntryFields fields;
    RecordedMessages messages;
};

TEST_F(AnswerCheck, SelectingShowsTheClueAndNumberAndEmptiesTheAnswer) {
    fields.AnswerText = W("ЧТО-ТО");
    Choose(10);
    EXPECT_EQ(fields.ClueLines, std::vector<std::string>{crossword.Entry(10).Clue});
    EXPECT_EQ(fields.NumberText, "10");
    EXPECT_EQ(fields.AnswerText, "");
    Choose(3);
    // Still one line: a new choice replaces the clue and does not add to it.
    EXPECT_EQ(fields.ClueLines, std::vector<std::string>{crossword.Entry(3).Clue});
    EXPECT_EQ(fields.NumberText, "3");
}

TEST_F(AnswerCheck, TypedAnswersAreComparedByteForByte) {
    struct Case {
        const char* what;
        int entry;
        std::string answer;
        bool right;
    };
    // Several wrong answers look right on the screen but differ in their bytes: Latin P, A and X
    // have ASCII codes, the Cyrillic letters codes above 0x7F.
    const Case cases[] = {
        {"right", 10, W("РАХИТ"), true},
        {"lower case", 10, W("рахит"), false},
        {"blank before", 10, W(" РАХИТ"), false},
        {"blank after", 10, W("РАХИТ "), false},
        {"Latin P, A, X", 10, W("PAXИТ"), false},
        {"Latin A alone", 10, W("РAХИТ"), false},
        {"Ё for Е", 6, W("РЁТИНОЛ"), false},
        {"empty", 8, "", false},
        {"a character the code page lacks", 8, W("ЦИНГ\xe2\x82\xac"), false},
        {"right, with the soft sign", 9, W("ЭРГОКАЛЬЦИФЕРОЛ"), true},
        {"entry 1's answer under number 10", 10, W("ВИТАМИНЫ"), false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, as opened letters, flags and counts would otherwise carry over
        // to the next one.
        TCrossword freshCrossword;
        TAttempt freshAttempt;
        TEntryFields freshFields;
        RecordedMessages freshMessages;
        SelectEntry(freshCrossword.Entry(c.entry), freshFields);
        freshFields.AnswerText = c.answer;
        CheckAnswer(freshFields, freshCrossword, freshAttempt, freshMessages);

        const TPuzzleEntry& entry = freshCrossword.Entry(c.entry);
        size_t revealed = 0;
        for (const auto& cell : freshCrossword.Cells()) {
            revealed += cell->Revealed ? 1 : 0;
        }
        EXPECT_EQ(revealed, c.right ? entry.Cells.size() : 0u) << c.what;
        EXPECT_EQ(freshAttempt.SolvedFlag(c.entry), c.right ? "1" : "0") << c.what;
        EXPECT_EQ(freshMessages.shown,
                  c.right ? std::vector<std::string>{} : std::vector<std::string>{kWrong})
            << c.what;
        // A wrong answer still brings the count up to date, so it reads "0" and no longer the
        // initial text.
        EXPECT_EQ(freshAttempt.CountText, c.right ? "1" : "0") << c.what;
        EXPECT_EQ(freshFields.AnswerText, c.answer) << c.what;
    }
}

TEST_F(AnswerCheck, NumberTenNeverTouchesEntryOne) {
    Choose(10);
    // "10" begins with the digit 1, so a lookup by part of the number would touch entry 1.
    Answer(W("РАХИТ"));
    EXPECT_EQ(attempt.SolvedFlag(10), "1");
    EXPECT_EQ(attempt.SolvedFlag(1), "0");
    for (const TLetterCell* cell : crossword.Entry(1).Cells) {
        EXPECT_FALSE(cell->Revealed);
    }
}

TEST_F(AnswerCheck, NoQuestionChosenShowsTheMessageOnceAndStillEvaluates) {
    Answer(W("РАХИТ"));
    EXPECT_EQ(messages.shown, std::vector<std::string>{kNoQuestion});
    // The answer would be right for entry 10, but with no entry chosen it solves nothing; the
    // count and the lowest grade are written all the same.
    EXPECT_EQ(attempt.CountText, "0");
    EXPECT_EQ(attempt.GradeText, W("Оценка 2"));
    EXPECT_EQ(RevealedCount(), 0);
}

TEST_F(AnswerCheck, RightAnswerToEntryTwoLeavesTheCrossedEntriesUnsolved) {
    Choose(2);
    Answer(W("ЦИАНОКОБАЛАМИН"));
    // One cell for each of the 14 letters. Down entries that cross here get letters opened, yet
    // their flags change only through an answer of their own.
    EXPECT_EQ(RevealedCount(), 14);
    for (const int down : {1, 3, 5, 7, 9}) {
        EXPECT_EQ(attempt.SolvedFlag(down), "0");
    }
    EXPECT_EQ(attempt.CountText, "1");
}

TEST_F(AnswerCheck, RepeatedAndThenWrongAnswersKeepLettersFlagAndCount) {
    Choose(4);
    Answer(W("ТИАМИН"));
    Answer(W("ТИАМИН"));
    // Had each right answer added one, this would be 2.
    EXPECT_EQ(attempt.CountText, "1");
    EXPECT_TRUE(messages.shown.empty());

    Answer(W("ТИАМИНЫ"));
    EXPECT_EQ(messages.shown, std::vector<std::string>{kWrong});
    // A later wrong answer brings the message but takes nothing back: the flag, the count and the
    // six letters of the first answer stay.
    EXPECT_EQ(attempt.SolvedFlag(4), "1");
    EXPECT_EQ(attempt.CountText, "1");
    EXPECT_EQ(RevealedCount(), 6);
}

TEST_F(AnswerCheck, GradeFollowsTheCountAsANumber) {
    // Entries solved in number order; each step's count and grade.
    const char* grades[] = {"Оценка 2", "Оценка 2", "Оценка 2", "Оценка 2", "Оценка 2",
                            "Оценка 2", "Оценка 3", "Оценка 4", "Оценка 5", "Оценка 5"};
    // Up to 6 solved give grade 2, then 7 gives 3, 8 gives 4, and 9 or 10 give 5. Compared as
    // text, "10" would sort before "7" and the last step would drop to grade 2.
    for (int number = 1; number <= 10; ++number) {
        Choose(number);
        Answer(crossword.Entry(number).Answer);
        EXPECT_EQ(attempt.CountText, std::to_string(number));
        EXPECT_EQ(attempt.GradeText, W(grades[number - 1])) << number;
    }
    // Fewer than the lengths of the ten answers added up, because crossed cells are shared.
    EXPECT_EQ(RevealedCount(), 76);
    EXPECT_TRUE(messages.shown.empty());
}

TEST(Evaluation, BeforeAnyCheckTheTextsAreTheInitialOnes) {
    const TAttempt attempt;
    // Until the first check the count field holds a caption, not a number, so it cannot be read as
    // one.
    EXPECT_EQ(attempt.CountText, W("Кол-во"));
    EXPECT_EQ(attempt.GradeText, W("Оценка"));
    for (const std::string& flag : attempt.Solved) {
        EXPECT_EQ(flag, "0");
    }
}

} // namespace
