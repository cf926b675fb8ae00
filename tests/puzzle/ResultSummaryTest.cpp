/*
 * Runs crossword sessions through chosen answers and checks the summary lines they produce for the
 * journal. Each test builds a session, selects entries and checks answers against them, then asks
 * for the summary with a date and an end time; the start time, where it matters, is given to the
 * session beforehand. Answers go to the entry selected last, so selection has to come before
 * checking. The built-in vitamin crossword gives five lines alone, while one read from a file adds
 * an optional line with the outcome of each question.
 */
#include "puzzle/ResultSummary.h"
#include "puzzle/CrosswordFile.h"
#include "puzzle/CrosswordSession.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace puzzle;

// One attempt and the lines expected of it. The start time goes into the session, the date and end
// time into the summary call; all three are plain text and must come out unchanged, in Russian or
// US form.
struct SummaryCase {
    int rightAnswers; // -1: no answer checked at all
    const char* start;
    const char* date;
    const char* end;
    std::array<const char*, 5> lines;
};

// The session that got `rightAnswers` right, entries 1, 2... in turn.
void Answer(TCrosswordSession& session, int rightAnswers) {
    // Leaving before the evaluation is what separates -1 from 0: the first gives "Кол-во" and a
    // bare "Оценка", the second gives 0 and grade 2.
    if (rightAnswers < 0) {
        return;
    }
    session.EvaluateAttempt();
    for (int number = 1; number <= rightAnswers; ++number) {
        session.SelectEntry(number);
        // The answer is taken from the crossword itself, so it is right for whichever entry is
        // selected. The caller must not ask for more right answers than there are entries.
        session.CheckAnswer(session.Crossword().Entry(number).Answer);
    }
}

TEST(ResultSummary, GivesTheFiveLinesInTheirOrder) {
    const SummaryCase cases[] = {
        {-1,
         "9:02:10",
         "05.03.2024",
         "9:15:44",
         {"кол-во отвеченных Кол-во", "Оценка", "Дата 05.03.2024", "Время начала 9:02:10",
          "Время окончания 9:15:44"}},
        {0,
         "9:02:10",
         "05.03.2024",
         "9:15:44",
         {"кол-во отвеченных 0", "Оценка 2", "Дата 05.03.2024", "Время начала 9:02:10",
          "Время окончания 9:15:44"}},
        {7,
         "10:02:15",
         "14.05.2013",
         "10:19:48",
         {"кол-во отвеченных 7", "Оценка 3", "Дата 14.05.2013", "Время начала 10:02:15",
          "Время окончания 10:19:48"}},
        {10,
         "1:59:59 PM",
         "12/13/2026",
         "2:00:01 PM",
         {"кол-во отвеченных 10", "Оценка 5", "Дата 12/13/2026", "Время начала 1:59:59 PM",
          "Время окончания 2:00:01 PM"}},
    };
    for (const SummaryCase& c : cases) {
        // A fresh session for each case, so no answers carry over from the one before.
        TCrosswordSession session(VitaminCrossword());
        session.SetStartTime(c.start);
        Answer(session, c.rightAnswers);
        const journal::TResultSummary summary = session.BuildResultSummary(c.date, c.end);
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(summary.Lines[i], c.lines[i]) << c.rightAnswers << " line " << i;
        }
        // The session and the attempt it holds give the same lines.
        EXPECT_EQ(BuildResultSummary(session.Attempt(), c.date, c.end).Lines, summary.Lines);
    }
}

TEST(ResultSummary, CountAndGradeLinesAreTheJournalsBytes) {
    TCrosswordSession session(VitaminCrossword());
    Answer(session, 7);
    const journal::TResultSummary summary = session.BuildResultSummary("14.05.2013", "10:19:48");
    // The expected bytes are written in hex because this source is UTF-8. The last one, 0x37, is
    // the digit 7; in the grade line below, 0x33 is the digit 3.
    EXPECT_EQ(text::Utf8ToWindows1251(summary.Lines[0]),
              "\xEA\xEE\xEB\x2D\xE2\xEE\x20\xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB"
              "\xF5\x20\x37");
    EXPECT_EQ(text::Utf8ToWindows1251(summary.Lines[1]), "\xCE\xF6\xE5\xED\xEA\xE0\x20\x33");
}

// A crossword file's attempt tells each question's outcome after the five lines; wrong answers
// count only while the question is unsolved, and a check with no question chosen counts nowhere.
TEST(ResultSummary, ACrosswordFilesRecordTellsEachQuestionsWrongTries) {
    const TCrosswordDescription file =
        ReadCrosswordFile(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz");
    // Questions 1 to 3 are used by number and by index below, so a shorter file must stop the test
    // here.
    ASSERT_GE(file.Entries.size(), 3u);
    TCrosswordSession session(file);
    session.SetStartTime("9:00:00");
    session.CheckAnswer("ПУСТО");
    session.SelectEntry(2);
    session.CheckAnswer("НЕ ТО");
    session.CheckAnswer("ОПЯТЬ НЕ ТО");
    session.CheckAnswer(file.Entries[1].Answer);
    session.CheckAnswer("ПОСЛЕ ВЕРНОГО");
    // Question 1 is solved after question 2, yet the expected line lists it first: the order is by
    // number, not by time of answering.
    session.SelectEntry(1);
    session.CheckAnswer(file.Entries[0].Answer);
    session.SelectEntry(3);
    session.CheckAnswer("МИМО");
    const journal::TResultSummary summary = session.BuildResultSummary("01.09.2026", "9:10:00");
    std::string expected = "Вопросов " + std::to_string(file.Entries.size()) +
                           ": 1 верно; 2 верно, ошибок 2; 3 неверно, ошибок 1";
    // Questions from 4 on were never touched, so the expectation holds for a file of any length
    // from three up.
    for (std::size_t n = 4; n <= file.Entries.size(); ++n) {
        expected += "; " + std::to_string(n) + " без ответа";
    }
    EXPECT_EQ(summary.OptionalLines, std::vector<std::string>{expected});
    EXPECT_EQ(summary.Lines[0], "кол-во отвеченных 2");
}

TEST(ResultSummary, TheVitaminCrosswordsRecordHasOnlyItsFiveLines) {
    TCrosswordSession session(VitaminCrossword());
    session.SelectEntry(1);
    // A wrong try is made first, so the empty result below cannot come from an attempt in which
    // nothing was tried.
    session.CheckAnswer("НЕ ТО");
    EXPECT_TRUE(session.BuildResultSummary("01.09.2026", "9:10:00").OptionalLines.empty());
}

} // namespace
