#include "reading/QuestionStatistics.h"

#include "journal/AttemptRecord.h"
#include "puzzle/CrosswordFile.h"
#include "reading/CrosswordClues.h"
#include "tests/support/TempFolder.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A finished attempt as the trainer writes it for a crossword file (UTF-8 here; the file gets
// Windows-1251).
std::string Attempt(const std::string& student, const std::string& questionsLine) {
    std::string text = " \r\n" + student + "\r\n";
    const journal::record::TResult result{2, 2, "14.05.2026", "10:00:00", "10:20:00"};
    for (const std::string& line : journal::record::ResultLines(result)) {
        text += line + "\r\n";
    }
    return questionsLine.empty() ? text : text + questionsLine + "\r\n";
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Figures {
    int number;
    int attempts;
    int right;
    long long wrongTries;
    bool operator==(const Figures&) const = default;
};

std::vector<Figures> FiguresOf(const reading::TQuestionStatistics::TCrossword& crossword) {
    std::vector<Figures> figures;
    for (const auto& q : crossword.Questions) {
        figures.push_back({q.Number, q.Attempts, q.Right, q.WrongTries});
    }
    return figures;
}

// ASCII file names: the test's own file streams take names in the Windows code page there.
TEST(QuestionStatistics, HardestFirstWithTheCluesOfTheFileBeside) {
    TempFolder folder;
    WriteBytes(
        folder / "ring.dat",
        text::Utf8ToWindows1251(
            Attempt("Петров Пётр Петрович Ф-101",
                    "Вопросов 4: 1 верно; 2 верно, ошибок 1; 3 неверно, ошибок 2; 4 без "
                    "ответа") +
            " \r\nСидоров Сидор Сидорович Ф-101\r\n" +
            Attempt("Иванова Анна Сергеевна Ф-102",
                    "Вопросов 4: 1 верно; 2 неверно, ошибок 3; 3 верно; 4 без ответа") +
            Attempt("Чжан Вэй Ф-102", "Вопросов 4: 1 верно; 2 верно; 3 верно; 4 верно, ошибок 1")));
    WriteBytes(folder / "ring.ipuz",
               FileText(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz"));
    // A crossword whose file is not at hand, and the vitamin journal, which tells no questions.
    WriteBytes(folder / "other.dat",
               text::Utf8ToWindows1251(Attempt("А Б В 1", "Вопросов 2: 1 верно; 2 верно")));
    WriteBytes(folder / "Reestr.dat", text::Utf8ToWindows1251(Attempt("А Б В 1", "")));

    const reading::TJournalSet set = reading::LoadJournals({folder.Path()});
    reading::TCrosswordClues clues;
    clues.FindBeside(set);
    std::vector<int> rows(set.RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    const reading::TQuestionStatistics statistics = reading::BuildQuestionStatistics(
        set, rows, [&](const std::string& name, int count) { return clues.CluesOf(name, count); });

    ASSERT_EQ(statistics.Crosswords.size(), 2u);
    const auto& other = statistics.Crosswords[0];
    EXPECT_EQ(other.Name, "other");
    EXPECT_EQ(other.Attempts, 1);
    EXPECT_TRUE(other.Questions[0].Clue.empty());

    const auto& ring = statistics.Crosswords[1];
    EXPECT_EQ(ring.Name, "ring");
    EXPECT_EQ(ring.QuestionCount, 4);
    EXPECT_EQ(ring.Attempts, 3); // the unfinished one tells nothing
    // 4: one right in three; 2 and 3: two in three, 2 with more wrong tries; 1: all right.
    EXPECT_EQ(FiguresOf(ring),
              (std::vector<Figures>{{4, 3, 1, 1}, {2, 3, 2, 4}, {3, 3, 2, 2}, {1, 3, 3, 0}}));
    EXPECT_NEAR(ring.Questions[1].MeanWrongTries(), 4.0 / 3, 1e-9);
    EXPECT_NEAR(ring.Questions[0].RightShare(), 1.0 / 3, 1e-9);
    const puzzle::TCrosswordDescription file =
        puzzle::ReadCrosswordFile(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz");
    for (const auto& question : ring.Questions) {
        EXPECT_EQ(question.Clue, file.Entries[static_cast<std::size_t>(question.Number - 1)].Clue);
    }

    // Only the selection counts: Петров's attempt alone.
    std::vector<int> petrov;
    for (const int row : rows) {
        if (set.Texts(static_cast<std::size_t>(row)).StudentLine ==
            text::Utf8ToWindows1251("Петров Пётр Петрович Ф-101")) {
            petrov.push_back(row);
        }
    }
    ASSERT_EQ(petrov.size(), 1u);
    const reading::TQuestionStatistics first =
        reading::BuildQuestionStatistics(set, petrov, nullptr);
    ASSERT_EQ(first.Crosswords.size(), 1u);
    EXPECT_EQ(FiguresOf(first.Crosswords[0]),
              (std::vector<Figures>{{3, 1, 0, 2}, {4, 1, 0, 0}, {2, 1, 1, 1}, {1, 1, 1, 0}}));
}

// A file of another number of questions than the journal's records gives no clues; a file that
// is no crossword is refused when opened and passed over when found.
TEST(QuestionStatistics, CluesOnlyFromAFileOfTheSameQuestions) {
    TempFolder folder;
    WriteBytes(folder / "ring.dat",
               text::Utf8ToWindows1251(Attempt("А Б В 1", "Вопросов 2: 1 верно; 2 верно")));
    WriteBytes(folder / "ring.ipuz",
               FileText(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz"));
    WriteBytes(folder / "other.ipuz", "{ not a crossword");
    const reading::TJournalSet set = reading::LoadJournals({folder.Path()});
    reading::TCrosswordClues clues;
    clues.FindBeside(set);
    EXPECT_TRUE(clues.CluesOf("ring", 2).empty());
    EXPECT_EQ(clues.CluesOf("ring", 4).size(), 4u);
    EXPECT_THROW(clues.AddFile(folder / "other.ipuz"), puzzle::TCrosswordFileError);
}

} // namespace

// The line as hand-edited and other programs' journals hold it: any line breaks, empty lines
// between the lines of a record, the last line without its break, UTF-8 with or without a byte
// order mark; a line changed by hand out of its shape is no record's.
TEST(QuestionStatistics, TheLineIsReadInEveryFormAJournalTakes) {
    const std::string record = " \nА Б В 101\nкол-во отвеченных 1\nОценка 2\nДата 14.05.2026\n"
                               "Время начала 9:00:00\nВремя окончания 9:10:00\n";
    const std::string line = "Вопросов 2: 1 верно; 2 неверно, ошибок 3";
    const auto breaks = [](std::string text, const std::string& lineBreak) {
        std::string out;
        for (const char c : text) {
            out += c == '\n' ? lineBreak : std::string(1, c);
        }
        return out;
    };
    const auto cp1251 = [](const std::string& text) { return text::Utf8ToWindows1251(text); };
    struct {
        const char* what;
        std::string bytes;
        int telling; // attempts whose questions count
    } const cases[] = {
        {"CR LF", cp1251(breaks(record + line + "\n", "\r\n")), 1},
        {"LF", cp1251(record + line + "\n"), 1},
        {"CR", cp1251(breaks(record + line + "\n", "\r")), 1},
        {"empty lines before it", cp1251(breaks(record + "\n\n" + line + "\n", "\r\n")), 1},
        {"the last line without its break", cp1251(breaks(record + line, "\r\n")), 1},
        {"UTF-8", breaks(record + line + "\n", "\r\n"), 1},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + breaks(record + line + "\n", "\r\n"), 1},
        {"a blank added at its end", cp1251(breaks(record + line + " \n", "\r\n")), 0},
        {"a question taken out by hand", cp1251(breaks(record + "Вопросов 2: 1 верно\n", "\r\n")),
         0},
        {"an old journal without the line", cp1251(breaks(record, "\r\n")), 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        WriteBytes(folder / "ring.dat", c.bytes);
        // Not written a moment ago: the reader takes a journal's last line as it stands only once
        // no program can be in the middle of writing it.
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / "ring.dat";
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) -
                                                   std::chrono::hours(1));
        const reading::TJournalSet set = reading::LoadJournals({folder.Path()});
        std::vector<int> rows(set.RowCount());
        std::iota(rows.begin(), rows.end(), 0);
        const reading::TQuestionStatistics statistics =
            reading::BuildQuestionStatistics(set, rows, nullptr);
        // The attempt itself is read whole every time.
        ASSERT_GE(set.RowCount(), 1u) << c.what;
        EXPECT_TRUE(set.Row(0).Finished) << c.what;
        EXPECT_EQ(set.Row(0).Grade, 2) << c.what;
        if (c.telling == 0) {
            EXPECT_TRUE(statistics.Crosswords.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(statistics.Crosswords.size(), 1u) << c.what;
        EXPECT_EQ(FiguresOf(statistics.Crosswords[0]),
                  (std::vector<Figures>{{2, 1, 0, 3}, {1, 1, 1, 0}}))
            << c.what;
    }
}
