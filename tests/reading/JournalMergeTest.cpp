// Merging journals collected from several classroom computers, and reading files and folders.
#include "reading/JournalMerge.h"
#include "journal/JournalCrossword.h"
#include "reading/JournalLoader.h"
#include "reading/JournalParser.h"
#include "reading/TextOrder.h"
#include "tests/support/Cp1251.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <tuple>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

using reading::TJournalRow;

std::string Attempt(const char* student, const char* grade, const char* end,
                    const char* br = "\r\n") {
    return std::string(" ") + br + W(student) + br + W("кол-во отвеченных 8") + br + W(grade) + br +
           W("Дата 14.05.2013") + br + W("Время начала 10:02:15") + br + W("Время окончания ") +
           end + br;
}

std::string Registration(const char* student) {
    return " \r\n" + W(student) + "\r\n";
}

std::string Describe(const TJournalRow& row, std::string_view bytes) {
    return platform::Windows1251ToUtf8(row.StudentLine.In(bytes)) + " #" +
           std::to_string(row.Source) + "@" + std::to_string(row.LineNumber) +
           (row.Kind == reading::TRowKind::StrayLines || row.Finished ? "" : " unfinished");
}

// Student line, source file and line number of every row, in order.
std::vector<std::string> Summary(const reading::TJournalSet& set) {
    std::vector<std::string> summary;
    for (std::size_t i = 0; i < set.RowCount(); ++i) {
        summary.push_back(Describe(set.Row(i), set.Sources[set.Rows[i].Source].Bytes));
    }
    return summary;
}

struct TMerged {
    std::vector<std::string> Rows;
    std::size_t Dropped = 0;
};

// The files' bytes parsed and merged, in their order.
TMerged Merge(const std::vector<std::string>& files) {
    std::vector<std::vector<TJournalRow>> rows;
    for (std::size_t i = 0; i < files.size(); ++i) {
        rows.push_back(reading::ParseJournal(files[i], static_cast<std::uint32_t>(i)));
    }
    std::vector<reading::TMergeInput> inputs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        inputs.push_back({files[i], &rows[i]});
    }
    const reading::TMergeResult result = reading::MergeJournals(inputs);
    TMerged merged;
    for (const reading::TRowRef& ref : result.Rows) {
        merged.Rows.push_back(Describe(rows[ref.Source][ref.Row], files[ref.Source]));
    }
    merged.Dropped = result.DuplicatesDropped;
    return merged;
}

TEST(JournalMerge, TheSameAttemptInTwoFilesCountsOnce) {
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string c = Attempt("C C C 2", "Оценка 3", "10:21:00");
    // The same attempt with other line breaks is the same lines; with another end time it is
    // another attempt. An unfinished record is not the finished one.
    const std::string aWithLf = Attempt("A A A 1", "Оценка 4", "10:19:48", "\n");
    const std::string aLater = Attempt("A A A 1", "Оценка 4", "10:19:49");

    const TMerged merged =
        Merge({a + b + Registration("D D D 2") + "stray\r\n", aWithLf + c + b + "stray\r\n",
               aLater + Registration("D D D 2") + a + a});
    EXPECT_EQ(merged.Rows, (std::vector<std::string>{
                               "A A A 1 #0@1",
                               "B B B 1 #0@8",
                               "D D D 2 #0@15 unfinished",
                               "stray #0@17",
                               "C C C 2 #1@8",
                               "stray #1@22",
                               "A A A 1 #2@1",
                               // Unfinished after other attempts than in file 0: another attempt.
                               "D D D 2 #2@8 unfinished",
                               // A file that holds an attempt twice keeps the second.
                               "A A A 1 #2@17",
                           }));
    // a and b in file 1, the first a in file 2.
    EXPECT_EQ(merged.Dropped, 3u);
}

TEST(JournalMerge, ManyCopiesOfOneJournalGiveItsRowsOnce) {
    std::string journalBytes;
    for (int i = 0; i < 500; ++i) {
        const std::string end =
            "11:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50);
        journalBytes += Attempt("S N P 101", "Оценка 4", end.c_str());
    }
    const std::size_t once = reading::ParseJournal(journalBytes, 0).size();
    const TMerged merged = Merge({journalBytes, journalBytes, journalBytes, journalBytes});
    EXPECT_EQ(merged.Rows.size(), once);
    EXPECT_EQ(merged.Dropped, 3 * once);
    for (const std::string& row : merged.Rows) {
        EXPECT_NE(row.find(" #0@"), std::string::npos) << row;
    }
}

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

TEST(TextOrder, IgnoresCaseAndPutsYoBetweenYeAndZhe) {
    const char* const ordered[] = {"101",    "abc",   "ABD",     "Ежов",   "ёлкин",
                                   "Ёлкина", "Жуков", "жуков а", "Яковлев"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(reading::CompareText(W(ordered[i]), W(ordered[i + 1])), 0)
            << ordered[i] << " / " << ordered[i + 1];
        EXPECT_GT(reading::CompareText(W(ordered[i + 1]), W(ordered[i])), 0) << ordered[i];
    }
    EXPECT_EQ(reading::CompareText(W("ИВАНОВ"), W("иванов")), 0);
    EXPECT_TRUE(reading::StartsWithIgnoringCase(W("Иванов Иван"), W("иВа")));
    EXPECT_TRUE(reading::StartsWithIgnoringCase(W("Иванов"), ""));
    EXPECT_FALSE(reading::StartsWithIgnoringCase(W("Иванов"), W("Иванова")));
    EXPECT_FALSE(reading::StartsWithIgnoringCase(W("Ёлкин"), W("Ел")));
    // A search finds Ё from Е, as a teacher types it.
    EXPECT_TRUE(reading::StartsWithForSearch(W("Ёлкина Анна"), W("елк")));
    EXPECT_TRUE(reading::StartsWithForSearch(W("елкина"), W("ЁЛ")));
    EXPECT_FALSE(reading::StartsWithForSearch(W("Ёлкина"), W("ж")));
}

// An unfinished attempt has no date or times: only its place in its journal tells it apart.
TEST(JournalMerge, UnfinishedAttemptsAreTheSameOnlyAtTheSamePlaceOfOneJournal) {
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string x = Registration("X X X 2");
    const std::string xFinished = Attempt("X X X 2", "Оценка 3", "10:40:00");
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::vector<std::string> rows;
        std::size_t dropped;
    };
    const Case cases[] = {
        {"the same unfinished student line on two computers: two attempts",
         {a + x, b + x},
         {"A A A 1 #0@1", "X X X 2 #0@8 unfinished", "B B B 1 #1@1", "X X X 2 #1@8 unfinished"},
         0},
        {"a copy taken mid-attempt and the later copy: the finished attempt alone",
         {a + x, a + xFinished + b},
         {"A A A 1 #0@1", "X X X 2 #1@8", "B B B 1 #1@15"},
         2},
        {"the later copy read first: the same",
         {a + xFinished + b, a + x},
         {"A A A 1 #0@1", "X X X 2 #0@8", "B B B 1 #0@15"},
         2},
        {"two copies of one journal, the attempt still unfinished in both: once",
         {a + x, a + x + b},
         {"A A A 1 #0@1", "X X X 2 #0@8 unfinished", "B B B 1 #1@10"},
         2},
        {"in one journal, the same student unfinished twice: two attempts",
         {x + x + a},
         {"X X X 2 #0@1 unfinished", "X X X 2 #0@3 unfinished", "A A A 1 #0@5"},
         0},
    };
    for (const Case& c : cases) {
        const TMerged merged = Merge(c.files);
        EXPECT_EQ(merged.Rows, c.rows) << c.what;
        EXPECT_EQ(merged.Dropped, c.dropped) << c.what;
    }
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

} // namespace

TEST(JournalCrossword, NamedAfterTheJournalAndReestrIsTheVitaminOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"Reestr.dat", "Витамины"},
        {"REESTR.DAT", "Витамины"},
        {"Reestr-PC03.dat", "Витамины"},
        {"Reestr (2).dat", "Витамины"},
        {"Reestr2.dat", "Витамины"},
        {"Антибиотики.dat", "Антибиотики"},
        {"_CON.dat", "_CON"},
        {"Reestrовый.dat", "Reestrовый"},
        {"ReestrX.dat", "ReestrX"},
        {"notes.txt", "notes.txt"},
        // Windows' names for copies of a crossword's journal.
        {"Антибиотики (2).dat", "Антибиотики"},
        {"Антибиотики - копия.dat", "Антибиотики"},
        {"Антибиотики - Копия.dat", "Антибиотики"},
        {"Антибиотики - копия (3).dat", "Антибиотики"},
        {"Антибиотики — копия.dat", "Антибиотики"},
        {"Антибиотики - Copy (12).dat", "Антибиотики"},
        {"Антибиотики (2) - копия.dat", "Антибиотики"},
        // Brackets that are not a copy's number stay.
        {"Витамины (B1).dat", "Витамины (B1)"},
        {"Тема(2).dat", "Тема(2)"},
        {"(2).dat", "(2)"},
        {"- копия.dat", "- копия"},
    };
    for (const auto& [file, crossword] : cases) {
        EXPECT_EQ(journal::CrosswordOfJournal(file), crossword) << file;
    }
}

// The computer a journal came from: a renamed copy's mark, or the folder it was collected in.
TEST(JournalCrossword, TheComputerIsTheCopysMarkOrTheFolder) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Reestr-PC03.dat", "Журналы", "PC03"},
        {"reestr_ПК5 (2).dat", "Журналы", "ПК5"},
        {"Reestr PC-07 - копия.dat", "", "PC-07"},
        {"Reestr.dat", "Компьютер 1", "Компьютер 1"},
        {"Reestr (2).dat", "Компьютер 2", "Компьютер 2"},
        // A crossword's own name is no mark: its journal tells no computer but by its folder.
        {"Антибиотики-PC03.dat", "Кабинет 5", "Кабинет 5"},
        {"Антибиотики.dat", "", ""},
    };
    for (const auto& [file, folder, computer] : cases) {
        EXPECT_EQ(journal::ComputerOfJournal(file, folder), computer) << file;
    }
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
