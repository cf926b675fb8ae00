// Several trainers on one journal (copies of the program on one computer, or the computers of a
// classroom on one shared folder): they register one after another and close in any order, and
// every result stands with its own student, for the viewer and for a person reading the file.
#include "journal/AttemptRecord.h"
#include "journal/RegisterJournal.h"
#include "puzzle/ResultSummary.h"
#include "reading/JournalLoader.h"
#include "tests/support/TempFolder.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Surname(int trainer) {
    return "Студент" + std::to_string(trainer);
}

journal::TResultSummary ResultOf(int trainer) {
    journal::record::TResult result;
    result.Count = trainer % 11;
    result.Grade = 2 + trainer % 4;
    result.Date = "15.12.2026";
    result.Start = "10:00:0" + std::to_string(trainer % 10);
    result.End = "10:20:0" + std::to_string(trainer % 10);
    const auto lines = journal::record::ResultLines(result);
    journal::TResultSummary summary;
    std::copy(lines.begin(), lines.end(), summary.Lines.begin());
    return summary;
}

// The journal's lines as a person reads them in Notepad, decoded.
std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream text(text::Windows1251ToUtf8(ReadBytes(path)));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

// What is wrong with the journal after the trainers closed in this order, or "".
std::string PlayInOrder(const std::vector<int>& closing) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    const int count = static_cast<int>(closing.size());
    std::vector<std::unique_ptr<journal::TRegisterJournal>> trainers;
    for (int t = 0; t < count; ++t) {
        auto& trainer = trainers.emplace_back(std::make_unique<journal::TRegisterJournal>(path));
        trainer->LoadOrCreate();
        trainer->AppendRegistration(Surname(t), "Имя", "Отчество", "10" + std::to_string(t));
    }
    for (int t : closing) {
        trainers[static_cast<std::size_t>(t)]->AppendResult(ResultOf(t));
    }

    // The viewer: one finished attempt per student, with that student's result.
    const reading::TJournalSet set = reading::LoadJournals({path});
    if (set.RowCount() != static_cast<std::size_t>(count)) {
        return "the viewer shows " + std::to_string(set.RowCount()) + " rows";
    }
    for (std::size_t i = 0; i < set.RowCount(); ++i) {
        const reading::TRowTexts texts = set.Texts(i);
        const std::string student = text::Windows1251ToUtf8(std::string(texts.StudentLine));
        const int t = std::stoi(student.substr(std::string("Студент").size()));
        if (!set.Row(i).Finished || set.Row(i).Count != t % 11) {
            return "the viewer gives " + student + " another result";
        }
    }
    // Notepad: each result follows its own student's line.
    std::string lastStudent;
    int results = 0;
    for (const std::string& line : LinesOf(path)) {
        if (line.starts_with("Студент")) {
            lastStudent = line;
        } else if (line.starts_with(journal::record::kCountPrefix)) {
            const int t = std::stoi(lastStudent.substr(std::string("Студент").size()));
            if (line != std::string(journal::record::kCountPrefix) + std::to_string(t % 11)) {
                return "in the file, " + lastStudent + " is followed by another's result";
            }
            ++results;
        }
    }
    return results == count ? "" : std::to_string(results) + " results in the file";
}

TEST(SharedJournal, ThreeTrainersClosingInEveryOrder) {
    std::vector<int> order = {0, 1, 2};
    do {
        EXPECT_EQ(PlayInOrder(order), "") << order[0] << order[1] << order[2];
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(SharedJournal, TenTrainersClosingInManyOrders) {
    std::vector<int> order(10);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(20261215);
    // In order, backwards, and random orders.
    EXPECT_EQ(PlayInOrder(order), "");
    std::reverse(order.begin(), order.end());
    EXPECT_EQ(PlayInOrder(order), "");
    for (int round = 0; round < 40; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        EXPECT_EQ(PlayInOrder(order), "") << "round " << round;
    }
}

// One trainer at a time writes the journal as it always did: the result right after its
// registration, without the lines again.
TEST(SharedJournal, OneTrainerAtATimeWritesEachRecordOnce) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    for (int t = 0; t < 2; ++t) {
        journal::TRegisterJournal trainer(path);
        trainer.LoadOrCreate();
        trainer.AppendRegistration(Surname(t), "Имя", "Отчество", "101");
        trainer.AppendResult(ResultOf(t));
    }
    const std::vector<std::string> lines = LinesOf(path);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "Студент0 Имя Отчество 101");
    EXPECT_EQ(lines[2], "кол-во отвеченных 0");
    EXPECT_EQ(lines[7], " ");
    EXPECT_EQ(lines[8], "Студент1 Имя Отчество 101");
}

// A student whose first attempt was lost (the computer switched off) and who began again later
// has two attempts: the lost one stays unfinished, not taken for the later one's registration.
TEST(SharedJournal, AnAttemptBegunAgainAfterALostOneStaysTwoAttempts) {
    const auto record = [](const std::string& student, const char* start) {
        std::string bytes = " \r\n" + student + "\r\n";
        journal::record::TResult result{8, 4, "15.12.2026", start, "11:00:00"};
        for (const std::string& line : journal::record::ResultLines(result)) {
            bytes += line + "\r\n";
        }
        return bytes;
    };
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    // Lost at 10:00; another student from 10:05; begun again at 10:10.
    WriteBytes(path, text::Utf8ToWindows1251(" \r\nИванов Иван Иванович 101\r\n" +
                                             record("Петров Пётр Петрович 101", "10:05:00") +
                                             record("Иванов Иван Иванович 101", "10:10:00")));
    reading::TJournalSet set = reading::LoadJournals({path});
    ASSERT_EQ(set.RowCount(), 3u);
    EXPECT_FALSE(set.Row(0).Finished);
    EXPECT_TRUE(set.Row(2).Finished);

    // The same lines, but the other student began after the first registration and before the
    // first student's result, which carries the earlier start: the two copies' interleaving.
    WriteBytes(path, text::Utf8ToWindows1251(" \r\nИванов Иван Иванович 101\r\n" +
                                             record("Петров Пётр Петрович 101", "10:05:00") +
                                             record("Иванов Иван Иванович 101", "10:00:00")));
    set = reading::LoadJournals({path});
    ASSERT_EQ(set.RowCount(), 2u);
    EXPECT_TRUE(set.Row(0).Finished);
    EXPECT_TRUE(set.Row(1).Finished);
    EXPECT_EQ(set.DuplicatesDropped, 1u);
}

} // namespace
