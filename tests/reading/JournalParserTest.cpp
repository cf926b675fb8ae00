// The journal as the teacher's viewer reads it: fragments of real and hand-edited journals and
// the rows they must give.
#include "reading/JournalParser.h"
#include "journal/RegisterJournal.h"
#include "platform/RegionalClock.h"
#include "puzzle/Attempt.h"
#include "puzzle/ResultSummary.h"
#include "reading/ClockText.h"
#include "reading/DisplayText.h"
#include "reading/TextEncoding.h"
#include "tests/support/Cp1251.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

using reading::TJournalRow;
using reading::TRowKind;

// Feeds journal fragments to the parser and compares the resulting rows, written out as one line
// of text each, with tables of expected lines. Rows refer to places in the journal's bytes, so the
// helpers that describe them need the same bytes that were parsed. Further tests check the
// splitting of student lines and the reading of dates and times on their own, read back a journal
// written by the trainer's classes, and parse a journal cut at each possible byte before resuming
// with the whole text.
std::string Utf8(std::string_view cp1251) {
    std::string visible;
    for (char c : cp1251) {
        // The cast matters where char is signed: Cyrillic bytes lie above 0x7F, would compare as
        // negative and would all be written as escapes.
        if (static_cast<unsigned char>(c) < 0x20) {
            static const char kHex[] = "0123456789ABCDEF";
            visible += "\\x";
            visible += kHex[(c >> 4) & 15];
            visible += kHex[c & 15];
        } else {
            visible += c;
        }
    }
    // Converting after the escaping is harmless to the escapes, since they are plain ASCII; only
    // the remaining bytes change.
    return text::Windows1251ToUtf8(visible);
}

// Seconds since midnight as hh:mm:ss, for example 32530 as 09:02:10. A negative value marks a time
// that was not understood and shows as "?".
std::string Clock(int second) {
    if (second < 0) {
        return "?";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    return text;
}

// A row in one line of UTF-8, for comparing with the table below.
// A run of stray lines shows its first line and, after "+", how many more lines it holds.
std::string Describe(const TJournalRow& row, std::string_view bytes) {
    // The texts are looked up in the bytes the row was parsed from, so the caller must pass those
    // and no other journal's.
    const reading::TRowTexts texts = reading::TextsOf(row, bytes);
    std::string text = (row.Kind == TRowKind::Attempt ? "attempt @" : "stray @") +
                       std::to_string(row.LineNumber) +
                       (row.LineCount > 1 ? "+" + std::to_string(row.LineCount - 1) : "") + " «" +
                       Utf8(texts.StudentLine) + "»";
    // Stray lines have no result fields, so the description ends with their first line.
    if (row.Kind == TRowKind::StrayLines) {
        return text;
    }
    // Without name parts the brackets are left out altogether, which lets a table tell a line kept
    // whole from one split into empty fields.
    if (texts.HasNameParts) {
        text += " [" + Utf8(texts.Surname) + "|" + Utf8(texts.Name) + "|" + Utf8(texts.Patronymic) +
                "|" + Utf8(texts.Group) + "]";
    }
    if (!row.Finished) {
        return text + " unfinished";
    }
    // A negative count or grade means the text gave no number; the raw text is then shown in
    // quotation marks, so a table can check that it was kept.
    text += " count " +
            (row.Count >= 0 ? std::to_string(row.Count) : "«" + Utf8(texts.CountText) + "»");
    text += " grade " +
            (row.Grade >= 0 ? std::to_string(row.Grade) : "«" + Utf8(texts.GradeText) + "»");
    // A derived result shows its numbers and also the texts they were derived from, as in: count 0
    // grade 2 derived from «Кол-во» «Оценка».
    if (row.DerivedResult) {
        text += " derived from «" + Utf8(texts.CountText) + "» «" + Utf8(texts.GradeText) + "»";
    }
    if (row.Date.Valid()) {
        char date[16];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", row.Date.Year, row.Date.Month,
                      row.Date.Day);
        text += std::string(" date ") + date;
    } else {
        text += " date «" + Utf8(texts.DateText) + "»";
    }
    // Each time is shown on its own, but the duration needs both: if it comes out negative, "-"
    // stands in its place.
    text += " " + Clock(row.StartSecond) + "-" + Clock(row.EndSecond);
    text +=
        " duration " + (row.DurationSeconds() >= 0 ? std::to_string(row.DurationSeconds()) : "-");
    return text;
}

std::vector<std::string> DescribeAll(const std::string& bytes) {
    std::vector<std::string> described;
    for (const TJournalRow& row : reading::ParseJournal(bytes, 0)) {
        described.push_back(Describe(row, bytes));
    }
    return described;
}

// The seven lines of a finished attempt, with the given line break.
std::string Attempt(const char* student, const char* count, const char* grade, const char* date,
                    const char* start, const char* end, const char* br = "\r\n") {
    // The count, date and times are put after fixed labels, while the grade is a whole line of its
    // own. A case can therefore pass "Оценка" without any number.
    return std::string(" ") + br + W(student) + br + W("кол-во отвеченных ") + W(count) + br +
           W(grade) + br + W("Дата ") + W(date) + br + W("Время начала ") + W(start) + br +
           W("Время окончания ") + W(end) + br;
}

TEST(JournalParser, FragmentsGiveTheirRows) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    };
    const std::string tail = "\r\n";
    const Case cases[] = {
        {"an empty file", "", {}},
        {"the worked example, Russian settings",
         Attempt("Тестов Тест Тестович 101", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48"),
         {"attempt @1 «Тестов Тест Тестович 101» [Тестов|Тест|Тестович|101] count 8 grade 4 "
          "date 2013-05-14 10:02:15-10:19:48 duration 1053"}},
        {"Windows under Russian settings: hours without a leading zero",
         Attempt("Петрова Анна Ивановна 102", "10", "Оценка 5", "05.03.2024", "9:02:10", "9:15:44"),
         {"attempt @1 «Петрова Анна Ивановна 102» [Петрова|Анна|Ивановна|102] count 10 grade 5 "
          "date 2024-03-05 09:02:10-09:15:44 duration 814"}},
        {"Windows under US settings: month first, 12-hour clock",
         Attempt("Smith John Paul 7", "6", "Оценка 2", "3/5/2024", "11:58:00 AM", "12:03:30 PM"),
         {"attempt @1 «Smith John Paul 7» [Smith|John|Paul|7] count 6 grade 2 date 2024-03-05 "
          "11:58:00-12:03:30 duration 330"}},
        {"Linux under US settings, and a designator before the time",
         Attempt("A B C D", "7", "Оценка 3", "03/05/2024", "PM 12:00:59", "AM 12:10:00"),
         {"attempt @1 «A B C D» [A|B|C|D] count 7 grade 3 date 2024-03-05 12:00:59-00:10:00 "
          "duration 43741"}},
        {"an attempt that passes midnight",
         Attempt("A B C D", "9", "Оценка 5", "01.01.2025", "23:50:00", "0:05:00"),
         {"attempt @1 «A B C D» [A|B|C|D] count 9 grade 5 date 2025-01-01 23:50:00-00:05:00 "
          "duration 900"}},
        {"closed before any check: no right answer, grade 2, derived from the texts before the "
         "first evaluation",
         Attempt("A B C D", "Кол-во", "Оценка", "14.05.2013", "10:02:15", "10:02:20"),
         {"attempt @1 «A B C D» [A|B|C|D] count 0 grade 2 derived from «Кол-во» «Оценка» date "
          "2013-05-14 10:02:15-10:02:20 duration 5"}},
        {"only one of the two texts before the first evaluation: not derived",
         Attempt("A B C D", "Кол-во", "Оценка 3", "14.05.2013", "10:02:15", "10:02:20"),
         {"attempt @1 «A B C D» [A|B|C|D] count «Кол-во» grade 3 date "
          "2013-05-14 10:02:15-10:02:20 duration 5"}},
        {"unfinished attempts: one before another attempt, one at the end",
         " \r\n" + W("Иванов Иван Иванович 101") + "\r\n" +
             Attempt("A B C D", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48") + " \r\n" +
             W("Сидоров Сидор Сидорович 103") + "\r\n",
         {"attempt @1 «Иванов Иван Иванович 101» [Иванов|Иван|Иванович|101] unfinished",
          "attempt @3 «A B C D» [A|B|C|D] count 8 grade 4 date 2013-05-14 10:02:15-10:19:48 "
          "duration 1053",
          "attempt @10 «Сидоров Сидор Сидорович 103» [Сидоров|Сидор|Сидорович|103] unfinished"}},
        {"empty fields: never guess which one is missing",
         " \r\n   \r\n \r\n" + W("Тестов  Тестович 101") + "\r\n",
         {"attempt @1 «   » unfinished", "attempt @3 «Тестов  Тестович 101» unfinished"}},
        {"a student line of more than four words",
         " \r\n" + W("Тестов Тест Тестович 101 а") + "\r\n",
         {"attempt @1 «Тестов Тест Тестович 101 а» unfinished"}},
        {"two blanks after a surname typed with a trailing space still give four words",
         " \r\n" + W("Тестов  Тест Тестович 101") + "\r\n",
         {"attempt @1 «Тестов  Тест Тестович 101» [Тестов|Тест|Тестович|101] unfinished"}},
        {"mixed line breaks: LF, CR, CR LF; LF followed by CR is two breaks",
         Attempt("A B C D", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48", "\n") + "\r" +
             Attempt("E F G H", "7", "Оценка 3", "14.05.2013", "11:00:00", "11:10:00", "\r") +
             "\n\n" + Attempt("I J K L", "2", "Оценка 2", "14.05.2013", "12:00:00", "12:01:00"),
         {"attempt @1 «A B C D» [A|B|C|D] count 8 grade 4 date 2013-05-14 10:02:15-10:19:48 "
          "duration 1053",
          "attempt @9 «E F G H» [E|F|G|H] count 7 grade 3 date 2013-05-14 11:00:00-11:10:00 "
          "duration 600",
          "attempt @17 «I J K L» [I|J|K|L] count 2 grade 2 date 2013-05-14 12:00:00-12:01:00 "
          "duration 60"}},
        {"a hand-edited journal whose last line has no break",
         "note\r\n \r\n" + W("A B C 101"),
         {"stray @1 «note»", "attempt @2 «A B C 101» [A|B|C|101] unfinished"}},
        {"a cut-short result record: the attempt is unfinished, the lines stay visible",
         " \r\n" + W("A B C D\r\nкол-во отвеченных 8\r\nОценка 4\r\n") + " \r\n" + W("E F G H") +
             "\r\n",
         {"attempt @1 «A B C D» [A|B|C|D] unfinished", "stray @3+1 «кол-во отвеченных 8»",
          "attempt @5 «E F G H» [E|F|G|H] unfinished"}},
        {"result lines out of order belong to no attempt",
         W(" \r\nA B C D\r\nОценка 4\r\nкол-во отвеченных 8\r\nДата 14.05.2013\r\n"
           "Время начала 10:02:15\r\nВремя окончания 10:19:48\r\n"),
         {"attempt @1 «A B C D» [A|B|C|D] unfinished", "stray @3+4 «Оценка 4»"}},
        {"a separator without a student line, and a separator followed by a result line",
         W(" \r\n \r\nA B C D\r\n \r\nкол-во отвеченных 8\r\n"),
         {"stray @1 « »", "attempt @2 «A B C D» [A|B|C|D] unfinished", "stray @4+1 « »"}},
        {"dates and times in no known form are kept as written",
         Attempt("A B C D", "8", "Оценка 4", "14 мая 2013", "10h02", "31:00:00"),
         {"attempt @1 «A B C D» [A|B|C|D] count 8 grade 4 date «14 мая 2013» ?-? duration -"}},
        {"garbage and NUL bytes",
         std::string("\x01\x00\xFF\x98 x\r\n", 7) + " \r\n" + std::string("A\0B C D E", 9) + "\r\n",
         {"stray @1 «\\x01\\x00я? x»", "attempt @2 «A\\x00B C D E» [A\\x00B|C|D|E] unfinished"}},
        {"an empty line at the end",
         Attempt("A B C D", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48") + "\r\n",
         {"attempt @1 «A B C D» [A|B|C|D] count 8 grade 4 date 2013-05-14 10:02:15-10:19:48 "
          "duration 1053"}},
    };
    // The description of the case goes into the failure message, because the compared rows alone
    // do not say which fragment gave them.
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeAll(c.bytes), c.rows) << c.what;
    }
}

// Student lines as real students type them: surname, name, patronymic and group found for three
// to six words, or the line kept whole.
TEST(NameParts, SplitsTheLinesStudentsTypeOrKeepsThemWhole) {
    // A run of blanks counts as one gap when four words are found, as in the line of Сидоров. With
    // three words it may mean a field left empty, so "Тестов  Тестович 101" stays whole. Three
    // words split only when the last holds a digit, and the patronymic is then empty. Of five
    // words, "оглы" or "кызы" joins the patronymic in either case of letters, or a short word
    // joins the number after it as the group.
    const struct {
        const char* line;
        const char* parts; // "surname|name|patronymic|group", or "" for a line kept whole
    } cases[] = {
        {"Тестов Тест Тестович 101", "Тестов|Тест|Тестович|101"},
        {"Иванова Мария Петровна Ф-101", "Иванова|Мария|Петровна|Ф-101"},
        {"Чжан Вэй Ф-102", "Чжан|Вэй||Ф-102"},
        {"Смит Джон 2Б", "Смит|Джон||2Б"},
        {"Мамедов Эльдар Рашид оглы Ф-103", "Мамедов|Эльдар|Рашид оглы|Ф-103"},
        {"Алиева Айгюль Рашид кызы 104", "Алиева|Айгюль|Рашид кызы|104"},
        {"Алиев Тимур Рашид ОГЛЫ 104", "Алиев|Тимур|Рашид ОГЛЫ|104"},
        {"Петров Пётр Петрович Ф 101", "Петров|Пётр|Петрович|Ф 101"},
        {"Ким Ли Ен 101", "Ким|Ли|Ен|101"},
        {"Кузнецов Олег Ильич ФК 201", "Кузнецов|Олег|Ильич|ФК 201"},
        {"  Сидоров   Иван  Ильич  105 ", "Сидоров|Иван|Ильич|105"},
        // Four words without a digit split as four, as before.
        {"Иванов Иван Иванович ФК", "Иванов|Иван|Иванович|ФК"},
        // What the rule cannot tell apart stays whole.
        {"Иванов 101", ""},
        {"Мамедов Рашид оглы Ф-103", "Мамедов|Рашид|оглы|Ф-103"}, // four fields, as typed
        {"Тестов  Тестович 101", ""},                             // the name field left empty
        {"Иванов Иван Иванович", ""},
        {"Римский-Корсаков Николай Андреевич Петров 101", ""},
        {"а б в г д е ж 1", ""},
        {"Иванов Иван Иванович Сергеевич", "Иванов|Иван|Иванович|Сергеевич"},
    };
    for (const auto& c : cases) {
        const std::string line = W(c.line);
        const auto parts = reading::NameParts(line);
        std::string joined;
        // A line kept whole leaves joined empty, which matches the "" in the table; a split line
        // always has its three bars, even where a field is empty.
        if (parts) {
            joined = Utf8((*parts)[0]) + "|" + Utf8((*parts)[1]) + "|" + Utf8((*parts)[2]) + "|" +
                     Utf8((*parts)[3]);
        }
        EXPECT_EQ(joined, c.parts) << c.line;
    }
}

TEST(JournalParser, ReadsTheDatesAndTimesThatClocksWrite) {
    struct DateCase {
        const char* text;
        int year, month, day; // 0: not understood
    };
    // The separator decides the order: dots put the day first, slashes the month, hyphens the
    // year. "14/05/2013" is therefore refused as month 14 and not turned round. A year of two
    // digits is accepted, 13 becoming 2013, but one of one or three digits is not. The day must
    // exist, so 29 February passes in 2024 and fails in 2023, and a trailing blank spoils the
    // whole text.
    const DateCase dates[] = {
        {"14.05.2013", 2013, 5, 14}, {"4.5.2013", 2013, 5, 4},  {"14.05.13", 2013, 5, 14},
        {"5/14/2013", 2013, 5, 14},  {"05/14/13", 2013, 5, 14}, {"2013-05-14", 2013, 5, 14},
        {"29.02.2024", 2024, 2, 29}, {"29.02.2023", 0, 0, 0},   {"14/05/2013", 0, 0, 0},
        {"14.05.201", 0, 0, 0},      {"14.05.2013 ", 0, 0, 0},  {"", 0, 0, 0},
        {"1.1.1", 0, 0, 0},          {"00.01.2013", 0, 0, 0},
    };
    for (const DateCase& c : dates) {
        const reading::TCalendarDate date = reading::ParseDateText(c.text);
        // A zero year in the table stands for a refusal, which the parser reports as a
        // default-constructed date.
        EXPECT_EQ(date, (c.year ? reading::TCalendarDate{c.year, c.month, c.day}
                                : reading::TCalendarDate{}))
            << c.text;
    }
    struct TimeCase {
        const char* text;
        int second; // -1: not understood
    };
    // With AM or PM the hour must lie between 1 and 12, and 12 AM is hour 0: "12:00:59 AM" gives
    // 59. "2:05:07 PM" gives 14 * 3600 + 5 * 60 + 7 = 50707. Only the hour may have a single
    // digit, the seconds are required, and exactly one blank stands between the time and its
    // designator.
    const TimeCase times[] = {
        {"0:00:00", 0},        {"9:02:10", 32530},    {"09:02:10", 32530},
        {"23:59:59", 86399},   {"12:00:59 AM", 59},   {"12:00:00 PM", 43200},
        {"2:05:07 PM", 50707}, {"PM 2:05:07", 50707}, {"2:05:07 pm", 50707},
        {"24:00:00", -1},      {"13:00:00 PM", -1},   {"0:00:00 AM", -1},
        {"9:2:10", -1},        {"9:02", -1},          {"9:02:10 XM", -1},
        {"9:02:10  AM", -1},   {"9.02.10", -1},       {"", -1},
    };
    for (const TimeCase& c : times) {
        EXPECT_EQ(reading::ParseTimeText(c.text), c.second) << c.text;
    }
}

// A moment on Tuesday, 5 March 2024. The fields follow the C library: years count from 1900,
// months from 0 and weekdays from Sunday as 0. The weekday is set by hand because filling a
// std::tm computes nothing. Day and month are both below 13, so a swapped order would still be a
// valid date, and only the comparison would show it.
std::tm At(int hour, int minute, int second) {
    std::tm moment{};
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_wday = 2;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    return moment;
}

TEST(JournalParser, ReadsWhatTheTrainerWritesUnderRussianAndUsSettings) {
#ifdef _WIN32
    const char* const locales[] = {"ru-RU", "en-US"};
#else
    const char* const locales[] = {"ru_RU.UTF-8", "en_US.UTF-8"};
#endif
    // Each locale writes its own text for the same moments, yet the rows expected below are the
    // same for both.
    for (const char* locale : locales) {
        const platform::TRegionalClock clock(locale);
        // A new folder for each locale keeps the second pass from appending to the journal of the
        // first.
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        // Two attempts as the trainer writes them: a finished one and one still running.
        for (const char* surname : {"Тестов", "Петров"}) {
            // The journal object lives for one registration only, so the second student is added
            // by a new object that opens the existing file, as a second start of the program
            // would.
            journal::TRegisterJournal registration(path);
            registration.LoadOrCreate();
            registration.AppendRegistration(surname, "Тест", "Тестович", "101");
        }
        puzzle::TAttempt attempt(10);
        attempt.Count = 8;
        attempt.Grade = 4;
        // Both times fall after noon, so a 12-hour clock must write a designator and the parser
        // must use it to get back to 13:58:02.
        attempt.StartTime = clock.TimeText(At(13, 58, 2));
        // The result carries no name. It belongs to Петров only because his registration is the
        // last one in the file, so the order of these calls decides whose attempt is finished.
        journal::TRegisterJournal(path).AppendResult(puzzle::BuildResultSummary(
            attempt, clock.DateText(At(14, 19, 48)), clock.TimeText(At(14, 19, 48))));

        // Binary mode keeps the line breaks as they were written; text mode on Windows would turn
        // CR LF into LF before the parser sees it.
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        // The result follows the second registration, as a trainer that is still open leaves it.
        EXPECT_EQ(DescribeAll(bytes),
                  (std::vector<std::string>{
                      "attempt @1 «Тестов Тест Тестович 101» [Тестов|Тест|Тестович|101] "
                      "unfinished",
                      "attempt @3 «Петров Тест Тестович 101» [Петров|Тест|Тестович|101] count 8 "
                      "grade 4 date 2024-03-05 13:58:02-14:19:48 duration 1306"}))
            << locale;
    }
}

} // namespace

namespace {

TEST(JournalParser, JournalsEditedByHandStillGiveTheirAttempts) {
    const std::string attempt =
        Attempt("A B C D", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48");
    // The expected ending shared by the cases: 10:02:15 to 10:19:48 is 17 minutes 33 seconds, or
    // 1053 seconds.
    const std::string finished = "count 8 grade 4 date 2013-05-14 10:02:15-10:19:48 duration 1053";
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"trailing blanks trimmed: the separator line is empty",
         "\r\n" +
             W("A B C D\r\nкол-во отвеченных 8\r\nОценка 4\r\nДата 14.05.2013\r\n"
               "Время начала 10:02:15\r\nВремя окончания 10:19:48\r\n") +
             "\r\n" + W("E F G H") + "\r\n",
         {"attempt @1 «A B C D» [A|B|C|D] " + finished,
          "attempt @8 «E F G H» [E|F|G|H] unfinished"}},
        {"blank lines added between attempts and between lines",
         "\r\n" + attempt + "\r\n\r\n \r\n\r\n" + W("E F G H") + "\r\n\r\n",
         {"attempt @2 «A B C D» [A|B|C|D] " + finished,
          "attempt @11 «E F G H» [E|F|G|H] unfinished"}},
        {"a file of empty lines holds nothing", std::string(5000, '\n'), {}},
        {"a UTF-8 journal pasted in brings its byte order mark along",
         attempt + "\xEF\xBB\xBF" + attempt,
         {"attempt @1 «A B C D» [A|B|C|D] " + finished,
          "attempt @8 «A B C D» [A|B|C|D] " + finished}},
        {"a surname that begins like a result line is still a surname",
         Attempt("Дата Иван Ильич 101", "8", "Оценка 4", "14.05.2013", "10:02:15", "10:19:48") +
             Attempt("Оценка Анна Юрьевна 101", "8", "Оценка 4", "14.05.2013", "10:02:15",
                     "10:19:48"),
         {"attempt @1 «Дата Иван Ильич 101» [Дата|Иван|Ильич|101] " + finished,
          "attempt @8 «Оценка Анна Юрьевна 101» [Оценка|Анна|Юрьевна|101] " + finished}},
        {"stray lines in a row are one row, however many",
         attempt + std::string(3000, 'x') + "\r\nnote\r\nmore\r\n" + attempt,
         {"attempt @1 «A B C D» [A|B|C|D] " + finished,
          "stray @8+2 «" + std::string(3000, 'x') + "»",
          "attempt @11 «A B C D» [A|B|C|D] " + finished}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DescribeAll(c.bytes), c.rows) << c.what;
    }
}

// The trainer writes each record in one write; a reading in the middle of it sees the record's
// beginning. Such an end is not data yet: the attempt stays as it was until the rest arrives.
TEST(JournalParser, AnEndStillBeingWrittenIsHeldBackAndReadLater) {
    // These are 12 bytes: three for the separator line, seven for the student and two for the
    // break. The cuts below are measured against this length.
    const std::string registration = " \r\n" + W("A B C D") + "\r\n";
    const std::string result = W("кол-во отвеченных 8\r\nОценка 4\r\nДата 14.05.2013\r\n"
                                 "Время начала 10:02:15\r\nВремя окончания 10:19:48\r\n");
    const std::string whole = registration + result;
    const std::string finished =
        "attempt @1 «A B C D» [A|B|C|D] count 8 grade 4 date 2013-05-14 10:02:15-10:19:48 "
        "duration 1053";
    reading::TParseOptions options;
    options.HoldBackUnfinishedTail = true;
    // Each proper, non-empty beginning of the journal is tried, so a cut falls inside every line
    // and also between the CR and LF of every break.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
        const std::string part = whole.substr(0, cut);
        std::vector<TJournalRow> rows;
        // The empty resume point makes this a reading from the start of the text.
        const reading::TParseOutcome outcome = reading::ParseJournalInto(part, {}, options, rows);
        std::vector<std::string> described;
        for (const TJournalRow& row : rows) {
            described.push_back(Describe(row, part));
        }
        // Nothing but the attempt itself: unfinished once its student line is whole, finished
        // once its last line is.
        const bool studentWhole = cut >= registration.size() - 1;
        // One byte less than the full size is enough, because the CR alone already ends the line.
        // The student line is thus whole at cut 11, and the result at the last cut of the loop.
        const bool resultWhole = cut >= whole.size() - 1;
        if (resultWhole) {
            EXPECT_EQ(described, std::vector<std::string>{finished}) << cut;
        } else if (studentWhole) {
            EXPECT_EQ(described,
                      std::vector<std::string>{"attempt @1 «A B C D» [A|B|C|D] unfinished"})
                << cut;
        } else {
            // The message may call front() although the list should be empty: the streamed part is
            // evaluated only when the check fails, and then there is an element.
            EXPECT_TRUE(described.empty()) << cut << ": " << described.front();
        }
        // Nothing is held back in two situations only: at cuts 11 and 12, where the text ends with
        // the student line, and at the last cut, where the result is complete. Before 11 the
        // registration itself is partial. From 13 on some of the result has arrived, which is held
        // back while the attempt is still reported as unfinished.
        EXPECT_EQ(outcome.HeldBack, !(studentWhole && (cut <= registration.size() || resultWhole)))
            << cut;

        // The rest arrives: reading on from where the last reading stopped gives the whole.
        rows.resize(outcome.Resume.Row);
        // The second reading gets the whole text together with the resume point, not just the new
        // bytes. Rows from Resume.Row on were removed above because they are read again; left in
        // place, an unfinished attempt would stand beside its finished form.
        const reading::TParseOutcome next =
            reading::ParseJournalInto(whole, outcome.Resume, options, rows);
        EXPECT_FALSE(next.HeldBack) << cut;
        // An assertion that ends the test, since rows[0] below must exist.
        ASSERT_EQ(rows.size(), 1u) << cut;
        EXPECT_EQ(Describe(rows[0], whole), finished) << cut;
    }
}

} // namespace
