/*
 * Checks the ipuz text written for a crossword draft by reading it back in two ways. Words become
 * a TCrosswordDraft, through the layout search or a layout set by hand, and WriteIpuz turns the
 * draft into JSON. One test walks that JSON with a small reader of its own; others hand it to the
 * trainer's ParseIpuz and build a TCrossword from the outcome. The independent reader matters
 * because a mistake shared by writer and trainer would cancel out between them.
 */
#include "maker/core/IpuzWriter.h"
#include "PharmacologyTerms.h"
#include "maker/core/LayoutSearch.h"
#include "puzzle/Crossword.h"
#include "puzzle/IpuzFile.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace maker {
namespace {

// Fills the caller's list as well as returning the draft, so that tests can compare the output
// with the source words. The answers go to LayOut in the same order as the words, because
// placements refer to words by index. The numbers 1 to 15 set here are the words' own and not the
// ones shown in the grid.
TCrosswordDraft FifteenTerms(std::vector<TWordEntry>& words) {
    for (int i = 0; i < 15; ++i) {
        std::u32string answer;
        text::DecodeUtf8(testing::PharmacologyTerms[i].answer, answer);
        words.push_back(TWordEntry{i + 1, answer, testing::PharmacologyTerms[i].clue});
    }
    std::vector<std::u32string> answers;
    for (const TWordEntry& word : words) {
        answers.push_back(word.answer);
    }
    TLayoutOptions options;
    // Keeps the search short; the tests need a layout that holds all the words, not the best one.
    options.attempts = 10;
    return TCrosswordDraft(words, LayOut(answers, options));
}

// Reads the written file back as a crossword program would: every clue's number found in the
// puzzle grid, its answer read from the solution grid up to a block or the edge.
TEST(IpuzWriterTest, ReadBackGivesEveryAnswerUnderItsClue) {
    std::vector<TWordEntry> words;
    const TCrosswordDraft draft = FifteenTerms(words);
    ASSERT_EQ(draft.Entries().size(), 15u);
    const std::string text =
        WriteIpuz(draft, TIpuzDetails{"Антибиотики и не только", "Кафедра фармакологии"});
    EXPECT_NE(text.find("\"Цефалоспорин III поколения"), std::string::npos)
        << "Cyrillic written as UTF-8";

    const nlohmann::json ipuz = nlohmann::json::parse(text);
    EXPECT_EQ(ipuz["version"], "http://ipuz.org/v2");
    EXPECT_EQ(ipuz["kind"], nlohmann::json::array({"http://ipuz.org/crossword#1"}));
    EXPECT_EQ(ipuz["title"], "Антибиотики и не только");
    EXPECT_EQ(ipuz["author"], "Кафедра фармакологии");
    const int width = ipuz["dimensions"]["width"];
    const int height = ipuz["dimensions"]["height"];
    EXPECT_EQ(width, draft.Width());
    EXPECT_EQ(height, draft.Height());
    const nlohmann::json& puzzle = ipuz["puzzle"];
    const nlohmann::json& solution = ipuz["solution"];
    ASSERT_EQ(puzzle.size(), static_cast<std::size_t>(height));
    ASSERT_EQ(solution.size(), static_cast<std::size_t>(height));

    // Maps a clue number to the square where its word starts, as zero-based row and column.
    std::map<int, std::pair<int, int>> numbered;
    int lastNumber = 0;
    for (int row = 0; row < height; ++row) {
        ASSERT_EQ(puzzle[row].size(), static_cast<std::size_t>(width));
        for (int column = 0; column < width; ++column) {
            const nlohmann::json& cell = puzzle[row][column];
            // Cell types tell the squares apart: a string is a block, an integer is an open
            // square, and 0 means that no word starts there. Both grids must have their blocks in
            // the same places.
            const bool block = cell.is_string();
            EXPECT_EQ(block, solution[row][column] == "#");
            if (block) {
                EXPECT_EQ(cell, "#");
            } else if (cell.get<int>() != 0) {
                // Numbers go left to right, then down, with no gaps or repeats, so each must be
                // one more than the last.
                EXPECT_EQ(cell.get<int>(), lastNumber + 1) << "numbers in reading order";
                lastNumber = cell.get<int>();
                numbered[lastNumber] = {row, column};
            }
        }
    }

    // Looking answers up by clue text works only while no two words have the same clue.
    std::map<std::string, std::string> answerOfClue;
    for (const TWordEntry& word : words) {
        answerOfClue[word.clue] = text::EncodeUtf8(word.answer);
    }
    std::size_t clueCount = 0;
    for (const char* direction : {"Across", "Down"}) {
        const bool across = std::string(direction) == "Across";
        for (const nlohmann::json& clue : ipuz["clues"][direction]) {
            ++clueCount;
            const int number = clue[0];
            ASSERT_TRUE(numbered.count(number)) << number;
            // A copy, not a reference: the loop below moves row and column, and a down clue may
            // need the same start square after an across clue has used it.
            auto [row, column] = numbered[number];
            std::string answer;
            // The bounds are tested before the square is read. Because reading goes on to a block
            // or the edge, a word with a stray letter right after it would come out too long and
            // fail.
            while (row < height && column < width && solution[row][column] != "#") {
                answer += solution[row][column].get<std::string>();
                (across ? column : row) += 1;
            }
            EXPECT_EQ(answer, answerOfClue.at(clue[1].get<std::string>())) << number;
        }
    }
    // The loop only checks clues that are present, so a dropped one would show up here alone.
    EXPECT_EQ(clueCount, 15u);
}

// The trainer's own reader takes the file: every answer under its clue, the title kept.
TEST(IpuzWriterTest, TheTrainerReadsTheWrittenFile) {
    std::vector<TWordEntry> words;
    const TCrosswordDraft draft = FifteenTerms(words);
    const std::string text = WriteIpuz(draft, TIpuzDetails{"Антибиотики", "Кафедра"});
    const puzzle::TCrosswordDescription crossword = puzzle::ParseIpuz(text, "Антибиотики.ipuz");
    EXPECT_EQ(crossword.Title, "Антибиотики");
    EXPECT_EQ(crossword.JournalFileName, "Антибиотики.dat");
    ASSERT_EQ(crossword.Entries.size(), 15u);
    std::map<std::string, std::string> clueOf;
    for (const puzzle::TEntryDescription& entry : crossword.Entries) {
        clueOf[entry.Answer] = entry.Clue;
    }
    for (int i = 0; i < 15; ++i) {
        // A missing answer makes operator[] give an empty clue, which shows up as a mismatch under
        // that answer instead of ending the test.
        EXPECT_EQ(clueOf[testing::PharmacologyTerms[i].answer], testing::PharmacologyTerms[i].clue)
            << testing::PharmacologyTerms[i].answer;
    }
    // Parsing alone does not prove that the entries fit together; the TCrossword constructor
    // throws when crossings disagree or a word leaves the grid.
    EXPECT_NO_THROW(puzzle::TCrossword{crossword});
}

// The worksheet prints the draft's numbers; the trainer must show the same ones, also where an
// across and a down word start in one square and share a number.
TEST(IpuzWriterTest, TheTrainerShowsTheWorksheetsNumbers) {
    std::vector<TWordEntry> words;
    for (const char* answer : {"ЙОД", "ЙОГУРТ", "ДОЗА", "ТОН"}) {
        std::u32string letters;
        text::DecodeUtf8(answer, letters);
        words.push_back(TWordEntry{static_cast<int>(words.size()) + 1, letters,
                                   std::string("Вопрос к слову ") + answer});
    }
    // ЙОД and ЙОГУРТ start in one square; ДОЗА hangs from ЙОД's last letter, ТОН from ЙОГУРТ's.
    TLayout layout;
    // Each placement is word index, row, column and direction, counted from 0. ЙОГУРТ fills rows 0
    // to 5 of column 0, so ТОН starts at row 5 on its final Т; ДОЗА starts at column 2 on the Д of
    // ЙОД.
    layout.placements = {{0, 0, 0, TDirection::Across},
                         {1, 0, 0, TDirection::Down},
                         {2, 0, 2, TDirection::Down},
                         {3, 5, 0, TDirection::Across}};
    layout.score = {4, 3, 3, 6};
    const TCrosswordDraft draft(words, layout);
    ASSERT_EQ(draft.Entries().size(), 4u);
    const puzzle::TCrosswordDescription crossword =
        puzzle::ParseIpuz(WriteIpuz(draft, TIpuzDetails{"Общий номер", ""}), "Общий номер.ipuz");
    const puzzle::TCrossword played(crossword);
    ASSERT_EQ(played.EntryCount(), 4);
    std::map<std::string, std::string> shownOf;
    for (const puzzle::TPuzzleEntry& entry : played.Entries()) {
        shownOf[entry.Answer] = entry.NumberText();
    }
    for (const TDraftEntry& entry : draft.Entries()) {
        // Only the start is compared, because the trainer adds an arrow where two words share a
        // number.
        EXPECT_TRUE(
            shownOf[text::EncodeUtf8(entry.answer)].starts_with(std::to_string(entry.number)))
            << text::EncodeUtf8(entry.answer);
    }
    // Start squares in reading order are (0,0), (0,2) and (5,0), so four words need just three
    // numbers. Only the two that share number 1 need an arrow to tell them apart.
    EXPECT_EQ(shownOf["ЙОД"], "1→");
    EXPECT_EQ(shownOf["ЙОГУРТ"], "1↓");
    EXPECT_EQ(shownOf["ДОЗА"], "2");
    EXPECT_EQ(shownOf["ТОН"], "3");
}

TEST(IpuzWriterTest, NoAuthorNoAuthorField) {
    std::vector<TWordEntry> words;
    // An empty author must leave the field out altogether, not write it as an empty string.
    const nlohmann::json ipuz =
        nlohmann::json::parse(WriteIpuz(FifteenTerms(words), TIpuzDetails{"Т", ""}));
    EXPECT_FALSE(ipuz.contains("author"));
}

} // namespace
} // namespace maker
