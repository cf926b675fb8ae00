// A second crossword is only its description: the session plays it and the journal keeps it
// apart from the vitamin one.
#include "journal/RegisterJournal.h"
#include "puzzle/CrosswordDescription.h"
#include "puzzle/CrosswordSession.h"
#include "tests/support/Cp1251.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace puzzle;

// Й О Д . .
// . . О . .
// . . З . .
// . М А З Ь
// . . . О .
// . . . Н .
// . . . Д .
TCrosswordDescription SmallCrossword() {
    // Rows and columns count from 1. ДОЗА runs down from ЙОД's third letter at row 1, column 3,
    // and its last letter is МАЗЬ's second at row 4, column 3. ЗОНД starts on МАЗЬ's third letter
    // and ends in row 7, the last row.
    TCrosswordDescription small;
    small.Title = "Малый кроссворд";
    small.RowCount = 7;
    small.ColumnCount = 5;
    small.JournalFileName = "Malyj.dat";
    using enum TEntryDirection;
    small.Entries = {
        {1,
         edAcross,
         "ЙОД",
         "Галоген, спиртовой раствор которого применяют как антисептик",
         1,
         1,
         0,
         {}},
        {2, edDown, "ДОЗА", "Количество вещества, вводимое в организм за один приём", 1, 3, 0, {}},
        {3, edAcross, "МАЗЬ", "Мягкая лекарственная форма для нанесения на кожу", 4, 2, 0, {}},
        {4, edDown, "ЗОНД", "Трубка для введения в полости организма", 4, 4, 0, {}},
    };
    return small;
}

// Points HOME at another folder for the life of the object. The old value is copied, since setenv
// may overwrite what getenv returned. HOME belongs to the whole process, so the destructor must
// put it back for later tests.
class HomeFolder {
  public:
    explicit HomeFolder(const std::string& path) {
        const char* old = std::getenv("HOME");
        saved_ = old ? old : "";
        ::setenv("HOME", path.c_str(), 1);
    }
    ~HomeFolder() { ::setenv("HOME", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

TEST(SecondCrossword, IsPlayedThroughTheSessionAndKeepsItsOwnJournal) {
    const TCrosswordDescription small = SmallCrossword();
    TCrosswordSession session(small);
    EXPECT_EQ(session.Crossword().EntryCount(), 4);
    // The words have 3+4+4+4 = 15 letters, less 3 shared squares.
    EXPECT_EQ(session.Crossword().Cells().size(), 12u);
    EXPECT_EQ(session.SelectEntry(3).Clue, "Мягкая лекарственная форма для нанесения на кожу");

    EXPECT_EQ(session.CheckAnswer("МАЗЬ").Outcome, TAnswerOutcome::Right);
    // The crossing with ДОЗА shows its letter, the rest of ДОЗА stays hidden.
    EXPECT_TRUE(session.Crossword().CellAt(4, 3)->Revealed);
    // Row 3, column 3 is ДОЗА's third letter, which no other word crosses.
    EXPECT_FALSE(session.Crossword().CellAt(3, 3)->Revealed);
    session.SelectEntry(1);
    // One letter too many is wrong, and a wrong answer does not close the entry: the right one is
    // still accepted next.
    EXPECT_EQ(session.CheckAnswer("ЙОДД").Outcome, TAnswerOutcome::Wrong);
    EXPECT_EQ(session.CheckAnswer("ЙОД").Outcome, TAnswerOutcome::Right);
    session.SelectEntry(4);
    EXPECT_EQ(session.CheckAnswer("ЗОНД").Outcome, TAnswerOutcome::Right);
    // Three of four: the vitamin thresholds as shares of the entries.
    EXPECT_EQ(session.CountText(), "3");
    // 3 of 4 is 75 percent, above the 70 needed for a 3 and below the 80 needed for a 4.
    EXPECT_EQ(session.GradeText(), "Оценка 3");
    session.SelectEntry(2);
    session.CheckAnswer("ДОЗА");
    EXPECT_EQ(session.GradeText(), "Оценка 5");

    TempFolder home;
    // Must come before JournalPathOf, which reads HOME. Being declared after the temporary folder,
    // it is destroyed first, so HOME is restored before that folder goes.
    const HomeFolder homeIsTemp(home.Path());
    const std::string path = puzzle::JournalPathOf(small);
    EXPECT_EQ(path, home.Path() + "/Pelmoras/Malyj.dat");
    journal::TRegisterJournal registration(path);
    registration.CreateFolder();
    registration.LoadOrCreate();
    registration.AppendRegistration("Тестов", "Тест", "Тестович", "101");
    journal::TRegisterJournal(path).AppendResult(
        session.BuildResultSummary("14.05.2013", "10:19:48"));
    // The start time is empty because this test never gave the session one; its line is written
    // all the same, with the blank after the label.
    EXPECT_EQ(ReadBytes(path), W(" \r\nТестов Тест Тестович 101\r\nкол-во отвеченных 4\r\n"
                                 "Оценка 5\r\nДата 14.05.2013\r\nВремя начала \r\n"
                                 "Время окончания 10:19:48\r\n"));
    EXPECT_FALSE(std::filesystem::exists(home / "Pelmoras/Reestr.dat"));
}

TEST(SecondCrossword, GradesAreTheVitaminThresholdsAsShares) {
    // Grades begin at shares of 90, 80 and 70 percent. 13 of 15 is 86.7 percent and gives 4, 12 of
    // 15 is exactly 80 and still gives 4, and 10 of 15 is 66.7 and gives 2.
    const TGrading vitamin = VitaminCrossword().Grading;
    // solved, entries, grade
    const int cases[][3] = {{10, 10, 5}, {9, 10, 5},  {8, 10, 4},  {7, 10, 3}, {6, 10, 2},
                            {0, 10, 2},  {4, 4, 5},   {3, 4, 3},   {2, 4, 2},  {14, 15, 5},
                            {13, 15, 4}, {12, 15, 4}, {11, 15, 3}, {10, 15, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(vitamin.GradeFor(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
    }
}

TEST(SecondCrossword, ADescriptionWhoseCrossingsDisagreeIsRefused) {
    TCrosswordDescription broken = SmallCrossword();
    broken.Entries[1].Answer = "ЛОЗА"; // crosses ЙОД at its Д
    EXPECT_THROW(TCrossword{broken}, std::invalid_argument);
    TCrosswordDescription outside = SmallCrossword();
    // Four letters from row 5 would need row 8 of 7. At this place ЗОНД crosses nothing, so only
    // the grid's edge can be the reason for the refusal.
    outside.Entries[3].FirstRow = 5; // ЗОНД would end below the grid
    EXPECT_THROW(TCrossword{outside}, std::invalid_argument);
}

} // namespace
