#include "puzzle/ResultSummary.h"
#include "platform/CodePage.h"
#include "puzzle/CrosswordSession.h"

#include <gtest/gtest.h>

namespace {

using namespace puzzle;

TEST(ResultSummary, BeforeAnyCheckQuotesTheInitialTexts) {
    TAttempt attempt;
    attempt.StartTime = "9:02:10";
    const TResultSummary summary = BuildResultSummary(attempt, "05.03.2024", "9:15:44");
    EXPECT_EQ(summary.Lines[0], std::string("кол-во отвеченных Кол-во"));
    EXPECT_EQ(summary.Lines[1], std::string("Оценка"));
    EXPECT_EQ(summary.Lines[2], std::string("Дата 05.03.2024"));
    EXPECT_EQ(summary.Lines[3], std::string("Время начала 9:02:10"));
    EXPECT_EQ(summary.Lines[4], std::string("Время окончания 9:15:44"));
}

TEST(ResultSummary, AfterSevenRightAnswers) {
    TAttempt attempt;
    for (int number = 1; number <= 7; ++number) {
        attempt.SolvedFlag(number) = true;
    }
    EvaluateAttempt(attempt);
    attempt.StartTime = "10:02:15";
    const TResultSummary summary = BuildResultSummary(attempt, "14.05.2013", "10:19:48");
    // The exact bytes the teacher's journal receives.
    EXPECT_EQ(platform::Utf8ToWindows1251(summary.Lines[0]),
              "\xEA\xEE\xEB\x2D\xE2\xEE\x20\xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB"
              "\xF5\x20\x37");
    EXPECT_EQ(platform::Utf8ToWindows1251(summary.Lines[1]), "\xCE\xF6\xE5\xED\xEA\xE0\x20\x33");
    EXPECT_EQ(summary.Lines[4], std::string("Время окончания 10:19:48"));
}

TEST(ResultSummary, TheSessionGivesTheSameLinesInUtf8) {
    puzzle::TCrosswordSession session;
    session.SetStartTime("9:02:10");
    TResultSummary summary = session.BuildResultSummary("05.03.2024", "9:15:44");
    EXPECT_EQ(summary.Lines[0], "кол-во отвеченных Кол-во");
    EXPECT_EQ(summary.Lines[1], "Оценка");
    EXPECT_EQ(summary.Lines[2], "Дата 05.03.2024");
    EXPECT_EQ(summary.Lines[3], "Время начала 9:02:10");
    EXPECT_EQ(summary.Lines[4], "Время окончания 9:15:44");

    for (int number = 1; number <= 7; ++number) {
        session.SelectEntry(number);
        session.CheckAnswer(session.Crossword().Entry(number).Answer);
    }
    session.SetStartTime("10:02:15");
    summary = session.BuildResultSummary("14.05.2013", "10:19:48");
    EXPECT_EQ(summary.Lines[0], "кол-во отвеченных 7");
    EXPECT_EQ(summary.Lines[1], "Оценка 3");
    EXPECT_EQ(summary.Lines[3], "Время начала 10:02:15");
}

} // namespace
