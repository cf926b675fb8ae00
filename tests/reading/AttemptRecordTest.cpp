// The record as the trainer writes it and as the viewer reads it, from the same definitions.
#include "journal/AttemptRecord.h"
#include "reading/JournalParser.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace record = journal::record;

// One record to write and read back. All texts are UTF-8, `what` names the case in failure
// messages, and `result` is ignored when `finished` is false.
struct RecordCase {
    const char* what;
    const char* surname;
    const char* name;
    const char* patronymic;
    const char* group;
    bool finished;
    record::TResult result;
};

// The journal bytes of the registration and, for a finished attempt, the result lines.
std::string JournalBytes(const RecordCase& c) {
    // Collected in the order of the journal: the two registration lines, the five result lines,
    // then the optional ones. The questions line has to come after the result, or it would not be
    // read as part of this record.
    std::vector<std::string> lines;
    for (const std::string& line :
         record::RegistrationLines(c.surname, c.name, c.patronymic, c.group)) {
        lines.push_back(line);
    }
    if (c.finished) {
        for (const std::string& line : record::ResultLines(c.result)) {
            lines.push_back(line);
        }
        for (const std::string& line : record::OptionalLines(c.result)) {
            lines.push_back(line);
        }
    }
    std::string bytes;
    for (const std::string& line : lines) {
        // Each line is converted by itself and closed with CR LF, the last one included, so the
        // bytes end with a complete line.
        bytes += text::Utf8ToWindows1251(line) + "\r\n";
    }
    return bytes;
}

// Each case is written to bytes, parsed back and compared with what went in. The cases cover both
// date styles, an attempt that runs past midnight, a count above ten, empty fields, and records
// with and without question outcomes.
TEST(AttemptRecord, EveryKindOfRecordSurvivesWritingAndReading) {
    const RecordCase cases[] = {
        {"finished, Russian settings",
         "Тестов",
         "Тест",
         "Тестович",
         "101",
         true,
         {8, 4, "14.05.2013", "10:02:15", "10:19:48"}},
        {"finished, US settings",
         "Smith",
         "John",
         "Paul",
         "ФА-101",
         true,
         {10, 5, "12/13/2026", "9:58:02 AM", "1:01:00 PM"}},
        {"closed before any check",
         "Петров",
         "Пётр",
         "Петрович",
         "102",
         true,
         {std::nullopt, std::nullopt, "01.09.2026", "8:00:00", "8:00:05"}},
        {"grade 2 with no right answer",
         "Ёлкина",
         "Анна",
         "Ивановна",
         "103",
         true,
         {0, 2, "01.09.2026", "8:00:00", "8:40:00"}},
        {"grade 3", "А", "Б", "В", "Г", true, {7, 3, "01.09.2026", "23:59:58", "0:00:03"}},
        {"a teacher's crossword of fifteen entries",
         "А",
         "Б",
         "В",
         "Г",
         true,
         {14, 5, "01.09.2026", "8:00:00", "8:30:00"}},
        {"empty date and times", "А", "Б", "В", "Г", true, {3, 2, "", "", ""}},
        {"a crossword file's, with each question's outcome",
         "Чжан",
         "Вэй",
         "",
         "Ф-102",
         true,
         {2, 2, "01.09.2026", "8:00:00", "8:30:00",
          std::vector<record::TQuestionOutcome>{{true, 0}, {true, 3}, {false, 2}, {false, 0}}}},
        {"a crossword file's closed before any check",
         "А",
         "Б",
         "В",
         "Г",
         true,
         {std::nullopt, std::nullopt, "01.09.2026", "8:00:00", "8:00:09",
          std::vector<record::TQuestionOutcome>(12)}},
        {"unfinished", "Сидоров", "Иван", "Иванович", "104", false, {}},
        {"empty fields", "", "", "", "", false, {}},
    };
    for (const RecordCase& c : cases) {
        const std::string bytes = JournalBytes(c);
        const std::vector<reading::TJournalRow> rows = reading::ParseJournal(bytes, 0);
        // Fatal, because rows[0] is read next. One row also shows that no line of the record was
        // split off as stray, the questions line included.
        ASSERT_EQ(rows.size(), 1u) << c.what;
        const reading::TJournalRow& row = rows[0];
        // The texts are looked up in the bytes the row was parsed from, so both calls must be
        // given the same string.
        const reading::TRowTexts texts = reading::TextsOf(row, bytes);
        ASSERT_EQ(row.Kind, reading::TRowKind::Attempt) << c.what;
        // Index 1 is the line with the student's name and group; index 0 is the single space that
        // opens a record.
        EXPECT_EQ(text::Windows1251ToUtf8(texts.StudentLine),
                  record::RegistrationLines(c.surname, c.name, c.patronymic, c.group)[1])
            << c.what;
        ASSERT_EQ(row.Finished, c.finished) << c.what;
        // An unfinished attempt has no result lines, so there is nothing more to compare.
        if (!c.finished) {
            continue;
        }
        const auto& labels = record::TLabels::Windows1251();
        const record::TResult read = record::ParseResult(texts.ResultTexts(), labels);
        // What was read is still Windows-1251, while the cases are UTF-8. Only the date and times
        // are converted; the count, grade and question outcomes are numbers and flags.
        const record::TResult utf8{read.Count,
                                   read.Grade,
                                   text::Windows1251ToUtf8(read.Date),
                                   text::Windows1251ToUtf8(read.Start),
                                   text::Windows1251ToUtf8(read.End),
                                   read.Questions};
        // Compares the whole result, so a record written without question outcomes must also come
        // back without them.
        EXPECT_EQ(utf8, c.result) << c.what;
        // Closed before any check: no right answer, so grade 2, derived.
        EXPECT_EQ(row.Count, c.result.Count.value_or(0)) << c.what;
        EXPECT_EQ(row.Grade, c.result.Grade.value_or(2)) << c.what;
        // Tells two equal-looking rows apart: a written count of 0 with grade 2 is not derived,
        // while a record with no count shows the same 0 and 2 and is marked as derived.
        EXPECT_EQ(row.DerivedResult, !c.result.Count.has_value()) << c.what;
    }
}

TEST(AttemptRecord, LinesAreTheJournalsTexts) {
    // The opening line is one space, not an empty line, and the four fields are joined by single
    // spaces.
    EXPECT_EQ(record::RegistrationLines("Тестов", "Тест", "Тестович", "101"),
              (std::array<std::string, 2>{" ", "Тестов Тест Тестович 101"}));
    // Without a count the line carries the word "Кол-во" in its place, and without a grade the
    // label stands alone with no space after it.
    EXPECT_EQ(record::ResultLines({std::nullopt, std::nullopt, "05.03.2024", "9:02:10", "9:15:44"}),
              (std::array<std::string, 5>{"кол-во отвеченных Кол-во", "Оценка", "Дата 05.03.2024",
                                          "Время начала 9:02:10", "Время окончания 9:15:44"}));
    // Both encodings know the same labels.
    const auto& utf8 = record::TLabels::Utf8();
    const auto& cp1251 = record::TLabels::Windows1251();
    for (std::size_t i = 0; i < utf8.ResultPrefixes.size(); ++i) {
        EXPECT_EQ(text::Utf8ToWindows1251(utf8.ResultPrefixes[i]), cp1251.ResultPrefixes[i]);
    }
    // The loop above only compares the two tables with each other, so a change made to both would
    // pass it. These fixed bytes tie the grade label to what journals contain.
    EXPECT_EQ(cp1251.ResultPrefixes[1], "\xCE\xF6\xE5\xED\xEA\xE0");
}

TEST(AttemptRecord, GradesOutsideTwoToFiveAndOtherCountsAreNotUnderstood) {
    const auto& labels = record::TLabels::Utf8();
    // -1 means the line is not understood. The match is exact: one space after the label, one
    // grade from 2 to 5, nothing after it, and the same letter case. Two spaces or a trailing
    // space are enough to refuse "Оценка 4".
    struct {
        const char* gradeLine;
        int grade;
    } const grades[] = {{"Оценка 2", 2}, {"Оценка 5", 5},   {"Оценка 1", -1},  {"Оценка 6", -1},
                        {"Оценка", -1},  {"Оценка  4", -1}, {"Оценка 4 ", -1}, {"оценка 4", -1}};
    for (const auto& g : grades) {
        EXPECT_EQ(record::ParseGrade(g.gradeLine, labels), g.grade) << g.gradeLine;
    }
    // Digits alone make a count, and its size is limited: 25 is read, 12345 is not. The word
    // "Кол-во", written when nothing was checked, gives -1 like other text that is no count.
    struct {
        const char* text;
        int count;
    } const counts[] = {{"0", 0}, {"10", 10}, {"25", 25}, {"Кол-во", -1},
                        {"", -1}, {"-1", -1}, {"1 ", -1}, {"12345", -1}};
    for (const auto& c : counts) {
        EXPECT_EQ(record::ParseCount(c.text), c.count) << c.text;
    }
}

TEST(AttemptRecord, TheQuestionsLineIsReadOnlyInItsWholeShape) {
    const auto& labels = record::TLabels::Utf8();
    using Q = record::TQuestionOutcome;
    // Each outcome is a pair: whether the question was solved, and its wrong tries. So {true, 12}
    // is solved after twelve wrong tries, {false, 1} is tried but unsolved, and {false, 0} is
    // unanswered. No value means the line is not a questions line at all, so one bad part refuses
    // the whole of it.
    struct {
        const char* line;
        std::optional<std::vector<Q>> questions;
    } const cases[] = {
        {"Вопросов 1: 1 верно", std::vector<Q>{{true, 0}}},
        {"Вопросов 3: 1 верно, ошибок 12; 2 неверно, ошибок 1; 3 без ответа",
         std::vector<Q>{{true, 12}, {false, 1}, {false, 0}}},
        {"Вопросов 0:", std::nullopt},
        {"Вопросов 2: 1 верно", std::nullopt},                // fewer than said
        {"Вопросов 1: 1 верно; 2 верно", std::nullopt},       // more than said
        {"Вопросов 2: 2 верно; 1 верно", std::nullopt},       // out of turn
        {"Вопросов 1: 1 неверно", std::nullopt},              // wrong needs its tries
        {"Вопросов 1: 1 без ответа, ошибок 1", std::nullopt}, // tried is not unanswered
        {"Вопросов 1: 1 верно, ошибок 0", std::nullopt},
        {"Вопросов 1: 1 верно, ошибок 01", std::nullopt},
        {"Вопросов 01: 1 верно", std::nullopt},
        {"Вопросов 1: 1 верно ", std::nullopt},
        {"Вопросов 1 1 верно", std::nullopt},
        {"Вопросов Иван Иванович 101", std::nullopt}, // a surname, not the line
        {"вопросов 1: 1 верно", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record::ParseQuestionsLine(c.line, labels), c.questions) << c.line;
        if (c.questions) {
            // Writing an accepted line again must give the same text, so each list of outcomes has
            // one spelling. Reading "ошибок 0" or "ошибок 01" would break this, as both would be
            // written back differently.
            EXPECT_EQ(record::QuestionsLine(*c.questions), c.line);
        }
    }
}

// Journals with and without the line read alike; the line stays with its own record.
TEST(AttemptRecord, TheQuestionsLineBelongsToTheRecordBeforeIt) {
    // Three attempts in one journal. The first has an empty line before its questions line, the
    // second belongs to a student whose surname is the line's own first word, and the third has no
    // result before its questions line.
    const std::string journal = text::Utf8ToWindows1251(
        " \r\nИванов Иван Иванович 101\r\nкол-во отвеченных 1\r\nОценка 2\r\nДата 01.09.2026\r\n"
        "Время начала 8:00:00\r\nВремя окончания 8:10:00\r\n\r\n"
        "Вопросов 2: 1 верно; 2 неверно, ошибок 4\r\n"
        " \r\nВопросов Пётр Петрович 101\r\nкол-во отвеченных 2\r\nОценка 5\r\nДата 01.09.2026\r\n"
        "Время начала 8:00:00\r\nВремя окончания 8:20:00\r\n"
        "Вопросов 2: 1 верно; 2 верно\r\n"
        " \r\nСидоров Сидор Сидорович 101\r\n"
        "Вопросов 2: 1 верно; 2 верно\r\n");
    const std::vector<reading::TJournalRow> rows = reading::ParseJournal(journal, 0);
    // Three attempts and one row for the stray line. Fatal, because rows 0 to 3 are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    const auto& labels = record::TLabels::Windows1251();
    // Goes from a row to its question outcomes through the same steps a reader of the journal
    // takes. The labels are the Windows-1251 ones, since the row's texts keep the journal's
    // encoding.
    const auto questionsOf = [&](const reading::TJournalRow& row) {
        return record::ParseResult(reading::TextsOf(row, journal).ResultTexts(), labels).Questions;
    };
    // The empty line in between does not part the questions line from its record: question 1 is
    // solved at once, question 2 is unsolved after four tries.
    EXPECT_EQ(questionsOf(rows[0]), (std::vector<record::TQuestionOutcome>{{true, 0}, {false, 4}}));
    // A surname that matches the label must stay the student's line of a new record and not be
    // taken as the outcomes of the one before.
    EXPECT_EQ(text::Windows1251ToUtf8(reading::TextsOf(rows[1], journal).StudentLine),
              "Вопросов Пётр Петрович 101");
    EXPECT_EQ(questionsOf(rows[1]), (std::vector<record::TQuestionOutcome>{{true, 0}, {true, 0}}));
    // After an unfinished attempt the line is no record's.
    EXPECT_FALSE(rows[2].Finished);
    EXPECT_EQ(rows[3].Kind, reading::TRowKind::StrayLines);
}

} // namespace
