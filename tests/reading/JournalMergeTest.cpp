// Merging journals collected from several classroom computers, and reading files and folders.
#include "reading/JournalMerge.h"
#include "reading/JournalLoader.h"
#include "reading/JournalParser.h"
#include "reading/TextOrder.h"
#include "tests/support/Cp1251.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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

// Student line, source file and line number of every row, in order.
std::vector<std::string> Summary(const std::vector<TJournalRow>& rows) {
    std::vector<std::string> summary;
    for (const TJournalRow& row : rows) {
        summary.push_back(
            platform::Windows1251ToUtf8(row.StudentLine) + " #" + std::to_string(row.Source) + "@" +
            std::to_string(row.LineNumber) +
            (row.Kind == reading::TRowKind::StrayLine || row.Finished ? "" : " unfinished"));
    }
    return summary;
}

TEST(JournalMerge, TheSameAttemptInTwoFilesCountsOnce) {
    const std::string a = Attempt("A A A 1", "Оценка 4", "10:19:48");
    const std::string b = Attempt("B B B 1", "Оценка 5", "10:20:00");
    const std::string c = Attempt("C C C 2", "Оценка 3", "10:21:00");
    // The same attempt with other line breaks is the same lines; with another end time it is
    // another attempt. An unfinished record is not the finished one.
    const std::string aWithLf = Attempt("A A A 1", "Оценка 4", "10:19:48", "\n");
    const std::string aLater = Attempt("A A A 1", "Оценка 4", "10:19:49");

    // The rows view the files' bytes, which live as long as the merge.
    const std::string files[] = {a + b + Registration("D D D 2") + "stray\r\n",
                                 aWithLf + c + b + "stray\r\n",
                                 aLater + Registration("D D D 2") + a + a};
    reading::TJournalMerge merge;
    for (std::uint32_t file = 0; file < 3; ++file) {
        merge.AddFile(reading::ParseJournal(files[file], file));
    }
    EXPECT_EQ(Summary(merge.Rows()), (std::vector<std::string>{
                                         "A A A 1 #0@1",
                                         "B B B 1 #0@8",
                                         "D D D 2 #0@15 unfinished",
                                         "stray #0@17",
                                         "C C C 2 #1@8",
                                         "stray #1@22",
                                         "A A A 1 #2@1",
                                         // A file that holds an attempt twice keeps the second.
                                         "A A A 1 #2@17",
                                     }));
    // a and b in file 1, D and the first a in file 2.
    EXPECT_EQ(merge.DuplicatesDropped(), 4u);
}

TEST(JournalMerge, ManyCopiesOfOneJournalGiveItsRowsOnce) {
    std::string journalBytes;
    for (int i = 0; i < 500; ++i) {
        const std::string end =
            "11:" + std::to_string(10 + i / 60) + ":" + std::to_string(10 + i % 50);
        journalBytes += Attempt("S N P 101", "Оценка 4", end.c_str());
    }
    const std::size_t once = reading::ParseJournal(journalBytes, 0).size();
    reading::TJournalMerge merge;
    for (std::uint32_t copy = 0; copy < 4; ++copy) {
        merge.AddFile(reading::ParseJournal(journalBytes, copy));
    }
    EXPECT_EQ(merge.Rows().size(), once);
    EXPECT_EQ(merge.DuplicatesDropped(), 3 * once);
    for (const TJournalRow& row : merge.Rows()) {
        EXPECT_EQ(row.Source, 0u);
    }
}

// Writes a file under the folder, making its folders; returns its path.
std::string Write(const TempFolder& folder, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(folder.Path()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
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
    EXPECT_EQ(Summary(set.Rows),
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
}

} // namespace
