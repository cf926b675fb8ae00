// Reading journal files and folders as the teacher names them: what is read, what is reported,
// and reading again only what changed.
#include "reading/JournalLoader.h"
#include "reading/JournalParser.h"
#include "tests/reading/JournalTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

namespace {

using namespace reading_tests;

// Writes a file under the folder, making its folders; returns its path.
// Names are UTF-8, as the loader takes paths on every system.
std::string Write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path =
        std::filesystem::path(folder.Path()) / std::u8string(name.begin(), name.end());
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

TEST(JournalLoader, ReadsFilesAndFoldersAndReportsWhatItCannotRead) {
    TempFolder folder;
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    Write(folder, "class/Reestr-PC03.dat", a);
    Write(folder, "class/Reestr-PC01.DAT", b);
    Write(folder, "class/sub/Reestr.dat", a + b);
    Write(folder, "class/export.csv", Attempt("X X X 9", "Оценка 2", "10:00:00"));
    const std::string single = Write(folder, "single.txt", "junk");
    const std::string missing = folder.Path() + "/missing.dat";

    const reading::TJournalSet set =
        reading::LoadJournals({folder.Path() + "/class", single, missing,
                               folder.Path() + "/class/sub/../Reestr-PC01.DAT"});
    ASSERT_EQ(set.Sources.size(), 5u);
    EXPECT_TRUE(set.Sources[0].Path.ends_with("Reestr-PC01.DAT"));
    EXPECT_TRUE(set.Sources[1].Path.ends_with("Reestr-PC03.dat"));
    EXPECT_TRUE(set.Sources[2].Path.ends_with("Reestr.dat"));
    EXPECT_EQ(set.Sources[2].Attempts, 2u);
    EXPECT_EQ(set.Sources[3].Path, single);
    EXPECT_EQ(set.Sources[3].StrayLines, 1u);
    EXPECT_EQ(set.Sources[4].Path, missing);
    EXPECT_FALSE(set.Sources[4].ErrorText.empty());
    EXPECT_EQ(set.DuplicatesDropped, 2u);
    EXPECT_EQ(Summary(set),
              (std::vector<std::string>{"B B B 1 #0@1", "A A A 1 #1@1", "junk #3@1"}));
}

TEST(JournalLoader, AnUnfinishedAttemptGetsTheBestDateItsJournalAllows) {
    TempFolder folder;
    const std::string x = Registration("X X X 2");
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48"); // 14.05.2013
    const std::string path = Write(folder, "Reestr.dat", x + a + x);
    // The file was last written on 13 December 2026 at noon, local time.
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    noon.tm_mon = 11;
    noon.tm_mday = 13;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    const auto written = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));

    const reading::TJournalSet set = reading::LoadJournals({path});
    ASSERT_EQ(set.RowCount(), 3u);
    EXPECT_EQ(set.Row(0).Date, (reading::TCalendarDate{2013, 5, 14}));
    EXPECT_EQ(set.Row(0).DateOrigin, reading::TDateOrigin::NextAttempt);
    EXPECT_EQ(set.Row(1).DateOrigin, reading::TDateOrigin::Written);
    EXPECT_EQ(set.Row(2).Date, (reading::TCalendarDate{2026, 12, 13}));
    EXPECT_EQ(set.Row(2).DateOrigin, reading::TDateOrigin::FileTime);
}

TEST(JournalLoader, ReadsOnlyWhatChangedAndAGrownJournalFromWhereItEnded) {
    TempFolder folder;
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string earlier = a + Attempt("D D D 4", "Оценка 2", "10:30:00") +
                                Attempt("E E E 5", "Оценка 3", "10:31:00") +
                                Registration("C C C 3");
    const std::string path = Write(folder, "Reestr.dat", earlier);
    const std::string other = Write(folder, "Reestr-PC02.dat", b);
    reading::TJournalCollection collection({path, other});
    ASSERT_TRUE(collection.Refresh().Changed);
    EXPECT_FALSE(collection.Refresh().Changed) << "nothing changed";

    // The trainer appends C's result and another attempt. Meanwhile A's line was changed in
    // place, which no trainer does: a journal read on from its end does not see it.
    std::string grown = earlier;
    grown.replace(grown.find(W("A A A 1")), 7, W("Z A A 1"));
    grown += W("кол-во отвеченных 8\r\nОценка 3\r\nДата 14.05.2013\r\nВремя начала 11:00:00\r\n"
               "Время окончания 11:10:00\r\n") +
             b;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << grown;
    ASSERT_TRUE(collection.Refresh().Changed);
    EXPECT_EQ(Summary(collection.Set()),
              (std::vector<std::string>{"A A A 1 #0@1", "D D D 4 #0@8", "E E E 5 #0@15",
                                        "C C C 3 #0@22", "B B B 1 #0@29"}));
    EXPECT_EQ(collection.Set().DuplicatesDropped, 1u) << "B from the other file";

    // A journal that shrank was rewritten: read whole again.
    Write(folder, "Reestr.dat", b);
    ASSERT_TRUE(collection.Refresh().Changed);
    EXPECT_EQ(Summary(collection.Set()), (std::vector<std::string>{"B B B 1 #0@1"}));
}

// Unchanged files are told by their size and write time; a file of the same size written again
// within the same second (a copy from another computer put in its place) is told by the finer
// time the system keeps, and read again.
TEST(JournalLoader, AFileWrittenAgainWithinTheSameSecondIsReadAgain) {
    TempFolder folder;
    // Both writes within one second of an hour ago. MinGW's library sets file times in whole
    // seconds only; there the writes keep their own times, a few milliseconds apart.
    const auto second = std::chrono::floor<std::chrono::seconds>(
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto writeAt = [&](const std::string& bytes, std::chrono::milliseconds after) {
        const std::string path = Write(folder, "Reestr.dat", bytes);
#ifndef _WIN32
        std::filesystem::last_write_time(path, second + after);
#else
        (void)second;
        (void)after;
#endif
        return path;
    };
    const std::string path =
        writeAt(Attempt("A A A 1", "Оценка 4", "10:19:48"), std::chrono::milliseconds(100));
    reading::TJournalCollection collection({path});
    ASSERT_TRUE(collection.Refresh().Changed);
    EXPECT_FALSE(collection.Refresh().Changed) << "nothing changed";

    writeAt(Attempt("B B B 1", "Оценка 5", "10:19:48"), std::chrono::milliseconds(400));
    ASSERT_TRUE(collection.Refresh().Changed);
    EXPECT_EQ(Summary(collection.Set()), (std::vector<std::string>{"B B B 1 #0@1"}));
}

// A reading while the trainer writes a record sees the record's beginning: it is not shown as
// data until it is complete. A file that stays cut long after its last write is shown as it is.
TEST(JournalLoader, ARecordBeingWrittenIsNotShownUntilComplete) {
    TempFolder folder;
    const std::string path =
        Write(folder, "Reestr.dat", Registration("A A A 1") + W("кол-во отвеченных 8\r\nОценк"));
    const reading::TJournalSet now = reading::LoadJournals({path});
    EXPECT_EQ(Summary(now), (std::vector<std::string>{"A A A 1 #0@1 unfinished"}));
    EXPECT_TRUE(now.Sources[0].HeldBack);

    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                               std::chrono::hours(1));
    const reading::TJournalSet later = reading::LoadJournals({path});
    EXPECT_EQ(Summary(later),
              (std::vector<std::string>{"A A A 1 #0@1 unfinished", "кол-во отвеченных 8 #0@3"}));
    EXPECT_FALSE(later.Sources[0].HeldBack);
}

// A file a student can fill must not take the teacher's computer down.
TEST(JournalLoader, RefusesWhatIsNoJournalWithAReason) {
    TempFolder folder;
    const std::string empty = folder / "empty";
    std::filesystem::create_directory(empty);
    const std::string named = folder / "X.dat";
    std::filesystem::create_directory(named);
    const std::string big = folder / "big.dat";
    std::filesystem::resize_file(Write(folder, "big.dat", ""), reading::kLargestViewedJournal + 1);
    const reading::TJournalSet set = reading::LoadJournals({empty, named, big});
    ASSERT_EQ(set.Sources.size(), 3u);
    EXPECT_EQ(set.Sources[0].ErrorText, "в папке нет журналов (файлов .dat)");
    EXPECT_EQ(set.Sources[1].ErrorText, "в папке нет журналов (файлов .dat)");
    EXPECT_NE(set.Sources[2].ErrorText.find("256 МБ"), std::string::npos)
        << set.Sources[2].ErrorText;
    EXPECT_TRUE(set.Sources[2].Bytes.empty());
}

// An attempt is the same attempt only in journals of one crossword: the same student at the same
// second in two crosswords' journals is two attempts.
TEST(JournalLoader, JournalsOfDifferentCrosswordsShareNoAttempt) {
    TempFolder folder;
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string unfinished = Registration("B B B 1");
    Write(folder, "class/Reestr.dat", a + unfinished);
    Write(folder, "class/Reestr-PC02.dat", a + unfinished);
    Write(folder, "class/Антибиотики.dat", a + unfinished);
    const reading::TJournalSet set = reading::LoadJournals({folder.Path() + "/class"});
    ASSERT_EQ(set.Sources.size(), 3u);
    EXPECT_EQ(set.Sources[0].Crossword, "Витамины");
    EXPECT_EQ(set.Sources[1].Crossword, "Витамины");
    EXPECT_EQ(set.Sources[2].Crossword, "Антибиотики");
    EXPECT_EQ(set.DuplicatesDropped, 2u);
    EXPECT_EQ(Summary(set), (std::vector<std::string>{"A A A 1 #0@1", "B B B 1 #0@8 unfinished",
                                                      "A A A 1 #2@1", "B B B 1 #2@8 unfinished"}));
}

} // namespace
