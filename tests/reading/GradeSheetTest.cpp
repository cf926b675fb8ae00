#include "reading/GradeSheet.h"

#include "journal/AttemptRecord.h"
#include "tests/support/TempFolder.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// A finished attempt as the trainer writes it (UTF-8 here; the file gets Windows-1251).
std::string Attempt(const std::string& student, int grade, const char* date, const char* start) {
    std::string text = " \r\n" + student + "\r\n";
    const journal::record::TResult result{grade * 2, grade, date, start, "23:59:00"};
    for (const std::string& line : journal::record::ResultLines(result)) {
        text += line + "\r\n";
    }
    return text;
}

std::string Cell(const reading::TGradeCell& cell) {
    return std::to_string(cell.Best) + "/" + std::to_string(cell.Last) + "/" +
           std::to_string(cell.Attempts);
}

TEST(GradeSheet, StudentsDownCrosswordsAcrossBestLastAndAttempts) {
    TempFolder folder;
    // The vitamin crossword: Петров twice (5 first, then 3), Иванова once, and a line that is no
    // name; another crossword: Петров, his name typed in capitals, once.
    WriteBytes(folder / "Reestr.dat",
               text::Utf8ToWindows1251(
                   Attempt("Петров Пётр Петрович Ф-101", 5, "14.05.2026", "10:00:00") +
                   Attempt("Иванова Анна Сергеевна Ф-102", 4, "14.05.2026", "10:05:00") +
                   Attempt("Петров Пётр Петрович Ф-101", 3, "15.05.2026", "09:00:00") +
                   Attempt("записка", 2, "15.05.2026", "09:30:00") +
                   " \r\nПетров Пётр Петрович Ф-101\r\n"));
    // ASCII file names: the test's own file streams take names in the Windows code page there.
    WriteBytes(folder / "Antibiotics.dat",
               text::Utf8ToWindows1251(
                   Attempt("ПЕТРОВ ПЁТР ПЕТРОВИЧ Ф-101", 4, "16.05.2026", "11:00:00")));
    const reading::TJournalSet set = reading::LoadJournals({folder.Path()});
    std::vector<int> rows(set.RowCount());
    std::iota(rows.begin(), rows.end(), 0);
    const reading::TGradeSheet sheet = reading::BuildGradeSheet(set, rows);

    ASSERT_EQ(sheet.Crosswords, (std::vector<std::string>{"Antibiotics", "Витамины"}));
    ASSERT_EQ(sheet.Students.size(), 3u);
    // No group first, then by group.
    EXPECT_EQ(text::Windows1251ToUtf8(sheet.Students[0].Name), "записка");
    EXPECT_EQ(text::Windows1251ToUtf8(sheet.Students[1].Name), "Петров Пётр Петрович");
    EXPECT_EQ(text::Windows1251ToUtf8(sheet.Students[1].Group), "Ф-101");
    // Best 5, last 3, and an unfinished third attempt counted.
    EXPECT_EQ(Cell(sheet.Students[1].Cells[1]), "5/3/3");
    EXPECT_EQ(Cell(sheet.Students[1].Cells[0]), "4/4/1");
    EXPECT_EQ(text::Windows1251ToUtf8(sheet.Students[2].Name), "Иванова Анна Сергеевна");
    EXPECT_EQ(Cell(sheet.Students[2].Cells[0]), "-1/-1/0");
    EXPECT_DOUBLE_EQ(reading::TGradeSheet::MeanOfBest(sheet.Students[1]), 4.5);
    EXPECT_DOUBLE_EQ(reading::TGradeSheet::MeanOfBest(sheet.Students[2]), 4.0);
}

} // namespace
