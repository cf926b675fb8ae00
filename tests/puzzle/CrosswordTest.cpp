/*
 * Checks the data of VitaminCrossword() and the board that TCrossword builds from it: where
 * letters stand, which words share a cell, where the number markers go, the exact clue texts, and
 * what revealing an entry shows. Two small drawing helpers turn the board into text, one ignoring
 * whether letters are revealed and one respecting it, so whole boards can be compared as strings.
 * Much rests on crossing entries pointing to the same cell object, since a letter revealed through
 * one word then shows in the other.
 */
#include "puzzle/Crossword.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace puzzle;

// Searched for whole two-byte letters. A match can't start in the middle of a letter, because lead
// and continuation bytes have different ranges in UTF-8.
const std::string kCapitalCyrillic = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

// The letters of a UTF-8 word, one string each.
std::vector<std::string> LettersOf(const std::string& word) {
    std::vector<std::string> letters;
    for (std::size_t k = 0; k < word.size(); ++k) {
        // Continuation bytes have the form 10xxxxxx, and other bytes start a new letter. For "Р",
        // bytes D0 A0, D0 & C0 is C0 and opens a letter, then A0 & C0 is 80 and joins it.
        if ((static_cast<unsigned char>(word[k]) & 0xC0) != 0x80) {
            letters.emplace_back();
        }
        // The word must begin with a whole letter; a leading continuation byte would find the list
        // still empty.
        letters.back() += word[k];
    }
    return letters;
}

// Draws the grid from the data, revealed or not: a dot is a square without a letter.
std::string DrawSolvedGrid(const TCrossword& crossword) {
    std::string grid;
    for (int row = 1; row <= crossword.RowCount(); ++row) {
        for (int column = 1; column <= crossword.ColumnCount(); ++column) {
            // A square without a letter has no cell object, and CellAt gives null for it.
            const TLetterCell* cell = crossword.CellAt(row, column);
            grid += cell ? cell->Letter : ".";
        }
        grid += '\n';
    }
    return grid;
}

// Only the revealed letters; a hidden cell is "#".
std::string DrawBoard(const TCrossword& crossword) {
    std::string grid;
    for (int row = 1; row <= crossword.RowCount(); ++row) {
        for (int column = 1; column <= crossword.ColumnCount(); ++column) {
            const TLetterCell* cell = crossword.CellAt(row, column);
            // The null test has to come first, as Revealed can only be read from an existing cell.
            grid += !cell ? "." : cell->Revealed ? cell->Letter : "#";
        }
        grid += '\n';
    }
    return grid;
}

std::set<std::pair<int, int>> RevealedPositions(const TCrossword& crossword) {
    // A set, so that the comparison doesn't depend on the order in which the crossword keeps its
    // cells.
    std::set<std::pair<int, int>> positions;
    for (const auto& cell : crossword.Cells()) {
        if (cell->Revealed) {
            positions.insert({cell->Row, cell->Column});
        }
    }
    return positions;
}

TEST(Crossword, SolvedGridMatchesThePrintedOne) {
    const TCrossword crossword(VitaminCrossword());
    // Comparing the whole drawing also fixes the size of the board at 16 rows of 19 columns: a
    // missing or extra empty edge would fail.
    EXPECT_EQ(DrawSolvedGrid(crossword), std::string("..............Э....\n"
                                                     "..............РАХИТ\n"
                                                     "..........Г...Г....\n"
                                                     "..........И...О....\n"
                                                     "........В.П...К....\n"
                                                     ".....Р..И.О...А....\n"
                                                     ".....У..К.В...Л....\n"
                                                     ".....Т..А.И...Ь....\n"
                                                     "...В.И..С.Т...Ц....\n"
                                                     "..ЦИАНОКОБАЛАМИН...\n"
                                                     "...Т....Л.М...Ф....\n"
                                                     ".ТИАМИН...И...Е....\n"
                                                     "...М....ЦИНГА.Р....\n"
                                                     "РЕТИНОЛ...О...О....\n"
                                                     "...Н......З...Л....\n"
                                                     "...Ы...............\n"));
}

// The three numbers hang together: 85 letters less 9 shared ones give 76 cells. A change to a word
// or its place has to keep this sum.
TEST(Crossword, EightyFiveLettersOnSeventySixCellsWithNineCrossings) {
    const TCrossword crossword(VitaminCrossword());
    size_t letters = 0;
    for (const TPuzzleEntry& entry : crossword.Entries()) {
        // Counts letters rather than bytes; size() of the answer itself would be twice as large
        // for Cyrillic.
        EXPECT_EQ(LettersOf(entry.Answer).size(), entry.Cells.size()) << entry.Number;
        letters += LettersOf(entry.Answer).size();
        for (const std::string& letter : LettersOf(entry.Answer)) {
            EXPECT_NE(kCapitalCyrillic.find(letter), std::string::npos) << entry.Number;
        }
    }
    EXPECT_EQ(letters, 85u);
    ASSERT_EQ(crossword.Cells().size(), 76u);

    std::set<std::pair<int, int>> positions;
    int crossings = 0;
    for (const auto& cell : crossword.Cells()) {
        // insert reports false for a place already taken, so two cells on one square would be
        // caught.
        EXPECT_TRUE(positions.insert({cell->Row, cell->Column}).second);
        EXPECT_FALSE(cell->Revealed);
        ASSERT_GE(cell->Owners.size(), 1u);
        // A square lies in at most one across and one down word. These are assertions because the
        // owners are indexed below.
        ASSERT_LE(cell->Owners.size(), 2u);
        for (const TCellOwner& owner : cell->Owners) {
            const TPuzzleEntry& entry = crossword.Entry(owner.EntryNumber);
            // LetterPosition counts from 1, hence the shift. The link is checked both ways: the
            // owner's answer has this letter there, and the owner's list holds this very cell.
            EXPECT_EQ(LettersOf(entry.Answer)[owner.LetterPosition - 1], cell->Letter);
            EXPECT_EQ(entry.Cells[owner.LetterPosition - 1], cell);
        }
        if (cell->Owners.size() == 2) {
            ++crossings;
            // Two words through one cell must run in different directions, or they would overlap
            // along a line.
            EXPECT_NE(crossword.Entry(cell->Owners[0].EntryNumber).Direction,
                      crossword.Entry(cell->Owners[1].EntryNumber).Direction);
        }
    }
    EXPECT_EQ(crossings, 9);
}

TEST(Crossword, CrossingsJoinTheStatedLetters) {
    // Each row gives the square and its letter, then the across entry with its letter position,
    // then the down entry with its own. In the first, РАХИТ starts at (2,15) and ЭРГОКАЛЬЦИФЕРОЛ
    // at (1,15), so they meet at letter 1 of entry 10 and letter 2 of entry 9.
    struct Crossing {
        int row, column;
        const char* letter;
        int across, acrossPosition, down, downPosition;
    };
    const Crossing crossings[] = {
        {2, 15, "Р", 10, 1, 9, 2}, {10, 4, "И", 2, 2, 1, 2},   {10, 6, "Н", 2, 4, 3, 5},
        {10, 9, "О", 2, 7, 5, 6},  {10, 11, "А", 2, 9, 7, 8},  {10, 15, "И", 2, 13, 9, 10},
        {12, 4, "А", 4, 3, 1, 4},  {13, 11, "Н", 8, 3, 7, 11}, {14, 4, "И", 6, 4, 1, 6},
    };
    const TCrossword crossword(VitaminCrossword());
    for (const Crossing& c : crossings) {
        const TLetterCell* cell = crossword.CellAt(c.row, c.column);
        // Ends the test before a null cell is read.
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Letter, c.letter);
        // Compares pointers, not letters: both entries must hold the same object, and two equal
        // copies would fail.
        EXPECT_EQ(crossword.Entry(c.across).Cells[c.acrossPosition - 1], cell);
        EXPECT_EQ(crossword.Entry(c.down).Cells[c.downPosition - 1], cell);
        EXPECT_EQ(crossword.Entry(c.across).Direction, TEntryDirection::edAcross);
        EXPECT_EQ(crossword.Entry(c.down).Direction, TEntryDirection::edDown);
    }
}

TEST(Crossword, MarkersStandJustBeforeTheFirstLetter) {
    const TCrossword crossword(VitaminCrossword());
    // Row and column of the marker for entries 1 to 10. It stands one square left of an across
    // word and one above a down word: entry 10 starts at (2,15) and is marked at (2,14), entry 9
    // starts at (1,15) and is marked at (0,15). Row 0 and column 0 therefore lie outside the
    // letters but are valid for markers.
    const int expected[10][2] = {{8, 4},  {10, 2}, {5, 6},  {12, 1}, {4, 9},
                                 {14, 0}, {2, 11}, {13, 8}, {0, 15}, {2, 14}};
    for (const TPuzzleEntry& entry : crossword.Entries()) {
        EXPECT_EQ(entry.MarkerRow, expected[entry.Number - 1][0]) << entry.Number;
        EXPECT_EQ(entry.MarkerColumn, expected[entry.Number - 1][1]) << entry.Number;
        // A marker must not cover a letter, and CellAt has to accept row or column 0 and give null
        // there.
        EXPECT_EQ(crossword.CellAt(entry.MarkerRow, entry.MarkerColumn), nullptr);
    }
    EXPECT_EQ(crossword.Entry(10).NumberText(), "10");
    EXPECT_EQ(crossword.Entry(1).NumberText(), "1");
}

TEST(Crossword, CluesKeepTheirExactBlanksQuotesAndLatinLetters) {
    const TCrossword crossword(VitaminCrossword());
    std::string latin[10];
    for (const TPuzzleEntry& entry : crossword.Entries()) {
        for (const char c : entry.Clue) {
            // Testing single bytes is enough: the bytes of Cyrillic letters in UTF-8 are all 0x80
            // or above and can't fall into these ranges.
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                latin[entry.Number - 1] += c;
            }
            EXPECT_NE(c, '\n');
            EXPECT_NE(c, '\r');
        }
    }
    // Besides "vita", the list of vitamins in clue 1 has Latin D, E and K, while the look-alike А,
    // В and С are Cyrillic. Retyping the clue in one alphabet would break this.
    EXPECT_EQ(latin[0], "vitaDEK");
    EXPECT_EQ(latin[9], "D");
    // Indexes 1 to 8 are clues 2 to 9, which have no Latin letters.
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(latin[i], "") << "clue " << i + 1;
    }

    const std::string& clue1 = crossword.Entry(1).Clue;
    // The double blank belongs to the expected text, as do those checked below, so tidying the
    // clues fails the test.
    EXPECT_TRUE(clue1.starts_with("От лат. \"vita\" -жизнь,  г"));
    EXPECT_NE(clue1.find(std::string("алфавита- А, В, С, D, E, K и др.).")), std::string::npos);
    EXPECT_TRUE(clue1.ends_with(std::string("Примечание - определение во множественном числе. ")));
    EXPECT_TRUE(crossword.Entry(2).Clue.starts_with(
        std::string("Это водорастворимый витамин из группы В. ")));
    EXPECT_TRUE(crossword.Entry(3).Clue.starts_with(std::string("Водорастворимый витамин.  П")));
    EXPECT_NE(crossword.Entry(3).Clue.find(std::string("вместе с витамином С,")),
              std::string::npos);
    EXPECT_EQ(crossword.Entry(5).Clue,
              std::string(
                  "Синтетический водорастворимый аналог витамина К, применятся при кровотечениях"));
    EXPECT_EQ(crossword.Entry(6).Clue,
              std::string(
                  "Жирорастворимый витамин, антиоксидант. При его нехватке в организме развивается "
                  "\"куриная слепота\" - гемералопия."));
    EXPECT_NE(crossword.Entry(9).Clue.find(std::string("под  влиянием")), std::string::npos);
    EXPECT_TRUE(crossword.Entry(10).Clue.ends_with(std::string("деформацией костей")));
}

TEST(Crossword, RevealingEntryTwoShowsOneLetterOfEachDownEntryItCrosses) {
    TCrossword crossword(VitaminCrossword());
    crossword.RevealEntry(crossword.Entry(2));
    std::set<std::pair<int, int>> expected;
    // Entry 2 fills row 10 from column 3 to 16, fourteen cells.
    for (int column = 3; column <= 16; ++column) {
        expected.insert({10, column});
    }
    EXPECT_EQ(RevealedPositions(crossword), expected);
    for (const int down : {1, 3, 5, 7, 9}) {
        int revealed = 0;
        for (const TLetterCell* cell : crossword.Entry(down).Cells) {
            revealed += cell->Revealed ? 1 : 0;
        }
        EXPECT_EQ(revealed, 1) << "entry " << down;
    }

    // Revealing an entry again must leave the board as it is, with no letter hidden or added.
    const std::string once = DrawBoard(crossword);
    crossword.RevealEntry(crossword.Entry(2));
    EXPECT_EQ(DrawBoard(crossword), once);
}

// Entry 1 runs down column 4 from row 9 to 16. Entries 2, 4 and 6 cross it in rows 10, 12 and 14,
// so three of its eight letters show and the other five stay hidden.
TEST(Crossword, RevealingTheAcrossEntriesOverEntryOneShowsOnlyItsCrossings) {
    TCrossword crossword(VitaminCrossword());
    for (const int across : {2, 4, 6}) {
        crossword.RevealEntry(crossword.Entry(across));
    }
    for (const TLetterCell* cell : crossword.Entry(1).Cells) {
        const bool crossing = cell->Row == 10 || cell->Row == 12 || cell->Row == 14;
        EXPECT_EQ(cell->Revealed, crossing) << "row " << cell->Row;
    }
}

} // namespace
