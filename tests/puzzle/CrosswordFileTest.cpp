// Crossword files as other programs write them, read by the rules of their format: every form
// the format allows for squares, clues and lists, the file's own numbers kept, and what the
// trainer cannot play refused by name.
#include "puzzle/CrosswordFile.h"
#include "puzzle/Crossword.h"
#include "puzzle/IpuzFile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace puzzle;
using enum TEntryDirection;

// A 3 x 3 ring: КОТ across and down from the corner, ТОК down on the right and across below.
const std::string kRingSolution = R"([["К","О","Т"],["О","#","О"],["Т","О","К"]])";
// A number starts a word, 0 is an open square without a number and "#" is a block. The numbers 1,
// 2 and 3 stand at (1,1), (1,3) and (3,1), and the clue lists refer to them.
const std::string kRingPuzzle = R"([[1,0,2],[0,"#",0],[3,0,0]])";
// Number 1 appears in both lists because the corner starts a word in each direction, so a clue is
// identified by its number and direction together.
const std::string kRingClues =
    R"({"Across":[[1,"Кошачий"],[3,"Электрический"]],"Down":[[1,"Тоже кот"],[2,"Тоже ток"]]})";

// Builds the ring as ipuz text, with one part swapped at a time. The head is pasted as it stands
// between "kind" and "dimensions", so it must be empty or end in a comma, or the result is no
// longer JSON.
std::string Ring(const std::string& head, const std::string& puzzle = kRingPuzzle,
                 const std::string& clues = kRingClues,
                 const std::string& solution = kRingSolution) {
    // The dimensions are fixed at 3 x 3 here, so a replacement puzzle or solution needs three rows
    // of three squares unless the mismatch itself is being tested.
    return R"({"version":"http://ipuz.org/v2","kind":["http://ipuz.org/crossword#1"],)" + head +
           R"("dimensions":{"width":3,"height":3},"puzzle":)" + puzzle + R"(,"solution":)" +
           solution + R"(,"clues":)" + clues + "}";
}

// (shown number, direction, answer, first row, first column) of each entry, in order.
using TEntryLine = std::tuple<int, TEntryDirection, std::string, int, int>;
// Reduces a description to tuples that compare with a single ==, leaving out clues and looks, so
// that files which differ in notation can be held against the same expected list.
std::vector<TEntryLine> Lines(const TCrosswordDescription& crossword) {
    std::vector<TEntryLine> lines;
    for (const TEntryDescription& entry : crossword.Entries) {
        // Takes ShownNumber, the number from the file, and not the trainer's own running number.
        lines.emplace_back(entry.ShownNumber, entry.Direction, entry.Answer, entry.FirstRow,
                           entry.FirstColumn);
    }
    return lines;
}

// Ordered by first square in reading order, with across before down where both start in the same
// square. Rows and columns count from 1, so the lower ТОК starts at (3,1).
const std::vector<TEntryLine> kRing = {{1, edAcross, "КОТ", 1, 1},
                                       {1, edDown, "КОТ", 1, 1},
                                       {2, edDown, "ТОК", 1, 3},
                                       {3, edAcross, "ТОК", 3, 1}};

// Turns a refusal into its message. Another type of exception passes through and fails the test,
// so a fault reported in the wrong way can't be taken for a refusal.
std::string Refusal(const std::string& bytes) {
    try {
        ParseCrosswordFile(bytes, "file.ipuz");
    } catch (const TCrosswordFileError& error) {
        return error.what();
    }
    // The file was accepted. The refusal test then fails on its check of the message's opening
    // words, because an empty string doesn't have them.
    return "";
}

// Each case writes the same ring in another notation, so a single expected list serves them all. A
// new form belongs here if it still describes the four words of kRing.
TEST(CrosswordFile, EveryFormOfSquaresAndCluesTheFormatAllowsIsRead) {
    // The file is a std::string because Ring returns a temporary; a pointer into it would dangle
    // once the table was built.
    const struct {
        const char* form;
        std::string file;
    } cases[] = {
        {"the format's defaults", Ring("")},
        {"open squares written \":\"",
         Ring(R"("block":"#","empty":":",)", R"([[1,":",2],[":","#",":"],[3,":",":"]])")},
        {"open squares \"_\", blocks \".\"",
         Ring(R"("block":".","empty":"_",)", R"([[1,"_",2],["_",".","_"],[3,"_","_"]])", kRingClues,
              R"([["К","О","Т"],["О",".","О"],["Т","О","К"]])")},
        {"numbers as digits, open squares as \"0\" and null solution letters in blocks",
         Ring("", R"([["1","0","2"],["0","#","0"],["3","0","0"]])", kRingClues,
              R"([["к","о","т"],["о",null,"о"],["т","о","к"]])")},
        {"the JSONP wrapper, a byte order mark and a semicolon",
         "\xEF\xBB\xBF  ipuz(" + Ring("") + ");\n"},
        {"squares as objects, with and without \"cell\"",
         Ring("", R"([[{"cell":1},{"style":{"shapebg":"circle"}},{"cell":2,"value":"Т"}],
                     [{"cell":0},{"cell":"#"},0],[{"cell":"3"},0,{"style":"dim"}]])")},
        {"solution letters as objects and the student's \"saved\" letters",
         Ring(R"("saved":[["Ж","",""],["","#",""],["","",""]],)", kRingPuzzle, kRingClues,
              R"([[{"value":"К"},"О","Т"],["О","#","О"],["Т","О",{"value":"К"}]])")},
        {"lists named direction:label, clues as objects and plain numbers as strings",
         Ring("", kRingPuzzle,
              R"({"Across:По горизонтали":[{"number":1,"clue":"Кошачий","answer":"кот"},
                                            {"number":"3","clue":"Электрический"}],
                  "Down:По вертикали":[["1","Тоже кот"],{"number":2,"clue":"Тоже ток",
                                                          "enumeration":"3"}]})")},
        {"a clue placed by its cells alone, counted from 1 as [column, row]",
         Ring("", kRingPuzzle,
              R"({"Across":[[1,"Кошачий"],[3,"Электрический"]],
                  "Down":[{"clue":"Тоже кот","cells":[[1,1],[1,2],[1,3]]},[2,"Тоже ток"]]})")},
        {"a clue placed by its cells alone, counted from 0",
         Ring("", kRingPuzzle,
              R"({"Across":[[1,"Кошачий"],{"clue":"Электрический","cells":[[0,2],[1,2],[2,2]]}],
                  "Down":[[1,"Тоже кот"],[2,"Тоже ток"]]})")},
        {"an empty list of another kind", Ring("", kRingPuzzle, R"({"Across":[[1,"Кошачий"],
             [3,"Электрический"]],"Down":[[1,"Тоже кот"],[2,"Тоже ток"]],"Diagonal":[]})")},
    };
    for (const auto& c : cases) {
        // The try block sits inside the loop so that a refused form is reported with its label and
        // message while the remaining forms still run.
        try {
            // Cells are [column, row]: [[1,1],[1,2],[1,3]] counted from 1 runs down column 1,
            // while [[0,2],[1,2],[2,2]] counted from 0 is the third row. Lower-case solution
            // letters come out as capitals, and the student's saved "Ж" must not replace the К of
            // the solution.
            const TCrosswordDescription crossword = ParseCrosswordFile(c.file, "Кольцо.ipuz");
            EXPECT_EQ(Lines(crossword), kRing) << c.form;
            // The journal's name follows the file name passed in, not anything in the contents:
            // Кольцо.ipuz gives Кольцо.dat.
            EXPECT_EQ(crossword.JournalFileName, "Кольцо.dat") << c.form;
        } catch (const TCrosswordFileError& error) {
            ADD_FAILURE() << c.form << ": " << error.what();
        }
    }
}

// Two numberings live side by side: the file's 5, 7 and 11, which the student sees, and the
// trainer's running 1 to 4, by which entries are looked up.
TEST(CrosswordFile, TheFilesNumbersAreKeptAndASharedNumberCarriesItsDirection) {
    // Numbered as some compilers do, with gaps; clues may refer to each other by them.
    const TCrosswordDescription file = ParseCrosswordFile(
        Ring("", R"([[5,0,7],[0,"#",0],[11,0,0]])",
             R"({"Across":[[5,"Вместе с 11 по горизонтали"],[11,"Электрический"]],
                 "Down":[[5,"Тоже кот"],[7,"См. 11 по горизонтали"]]})"),
        "Кольцо.ipuz");
    // Stops the test here if the count is wrong, since the lookups below ask for entries 1 to 4.
    ASSERT_EQ(file.Entries.size(), 4u);
    const TCrossword crossword(file);
    // Square 5 starts a word in both directions, so its number needs an arrow to tell "5→" from
    // "5↓". Squares 7 and 11 start one word each and stay bare.
    const struct {
        int number;
        const char* text;
        const char* clue;
    } expected[] = {{1, "5→", "Вместе с 11 по горизонтали"},
                    {2, "5↓", "Тоже кот"},
                    {3, "7", "См. 11 по горизонтали"},
                    {4, "11", "Электрический"}};
    for (const auto& e : expected) {
        // Looks up by running number: file number 11 is entry 4, the last in reading order.
        const TPuzzleEntry& entry = crossword.Entry(e.number);
        EXPECT_EQ(entry.NumberText(), e.text);
        // The clue's own reference to 11 still leads to the right word because the file's numbers
        // weren't replaced.
        EXPECT_EQ(entry.Clue, e.clue) << e.text;
    }
    EXPECT_EQ(crossword.Entry(4).Answer, "ТОК");
}

TEST(CrosswordFile, MarksOfSquaresAndStyledCluesAreKept) {
    const TCrosswordDescription file = ParseCrosswordFile(
        Ring(R"("styles":{"dim":{"highlight":true},"red":{"color":"FF0000"}},)",
             R"([[{"cell":1,"style":{"shapebg":"circle"}},{"cell":0,"style":"red"},2],
                 [0,"#",{"cell":0,"style":{"color":"#ABCDEF"}}],[3,0,{"style":"dim"}]])",
             R"({"Across":[[1,"<i>Felis</i> по-русски"],[3,"H<sub>2</sub>O &amp; ток"]],
                 "Down":[[1,"&quot;Кот&quot;"],[2,"Ток"]]})"),
        "Кольцо.ipuz");
    // Four of the eight open squares carry a mark, and a square without one gets no look. The
    // looks come in reading order: (1,1), (1,2), (2,3), (3,3). The count is asserted because they
    // are indexed below.
    ASSERT_EQ(file.CellLooks.size(), 4u);
    EXPECT_TRUE(file.CellLooks[0].Circled);
    EXPECT_EQ(std::tie(file.CellLooks[0].Row, file.CellLooks[0].Column), std::tuple(1, 1));
    // A style may be named and defined under "styles" or written in the square. Either way the
    // colour ends up as "#" and lower-case digits: FF0000 becomes #ff0000 and #ABCDEF becomes
    // #abcdef.
    EXPECT_EQ(file.CellLooks[1].Shade, "#ff0000");
    EXPECT_EQ(file.CellLooks[2].Shade, "#abcdef");
    // The style "dim" asks for a highlight without giving a colour, so a default shade is filled
    // in.
    EXPECT_EQ(file.CellLooks[3].Shade, "#d3d3d3");
    EXPECT_EQ(file.Entries[0].Clue, "Felis по-русски");
    // The clue splits where the style changes: an italic "Felis", then the plain rest.
    ASSERT_EQ(file.Entries[0].ClueRuns.size(), 2u);
    EXPECT_TRUE(file.Entries[0].ClueRuns[0].Italic);
    EXPECT_EQ(file.Entries[1].Clue, "\"Кот\"");
    EXPECT_TRUE(file.Entries[1].ClueRuns.empty()) << "plain text needs no runs";
    // Tags go and their text stays, so the subscript leaves a plain 2, and &amp; becomes &.
    EXPECT_EQ(file.Entries[3].Clue, "H2O & ток");
}

// A barred grid has no blocks: bars end the words.
TEST(CrosswordFile, BarsEndWordsInABarredGrid) {
    // The right bar after the second square cuts ДОМА into ДО and МА. The bottom bars under
    // columns 2 to 4 stop О-Д, М-И and А-Н from becoming down words, which leaves ДА in column 1
    // as the one down entry.
    const std::string barred =
        R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":4,"height":2},
            "puzzle":[[1,{"cell":0,"style":{"barred":"RB"}},{"cell":2,"style":{"barred":"B"}},
                       {"cell":0,"style":{"barred":"B"}}],[3,0,0,0]],
            "solution":[["Д","О","М","А"],["А","Д","И","Н"]],
            "clues":{"Across":[[1,"До"],[2,"Ма"],[3,"Один без О"]],"Down":[[1,"Да"]]}})";
    const TCrosswordDescription file = ParseCrosswordFile(barred, "Бары.ipuz");
    EXPECT_EQ(Lines(file), (std::vector<TEntryLine>{{1, edAcross, "ДО", 1, 1},
                                                    {1, edDown, "ДА", 1, 1},
                                                    {2, edAcross, "МА", 1, 3},
                                                    {3, edAcross, "АДИН", 2, 1}}));
    // One look for each of the three barred squares; the first is (1,2), whose "RB" sets both
    // sides.
    ASSERT_EQ(file.CellLooks.size(), 3u);
    EXPECT_TRUE(file.CellLooks[0].BarRight && file.CellLooks[0].BarBottom);
}

// Some files have more than one thing amiss, and the table fixes which is named: the diagramless
// file also has an empty grid and no clues, yet its kind is what the message reports.
TEST(CrosswordFile, WhatTheTrainerCannotPlayIsRefusedByName) {
    // The fault is a fragment of the message, so wording around it may change without touching the
    // table.
    const struct {
        std::string file;
        const char* fault;
    } cases[] = {
        {Ring("", kRingPuzzle, kRingClues, R"([["КО","О","Т"],["О","#","О"],["Т","О","К"]])"),
         "в клетке (строка 1, столбец 1) ответ из нескольких букв «КО»: кроссворды с такими "
         "клетками (ребусы) тренажёр не решает"},
        {R"({"kind":["http://ipuz.org/crossword/diagramless#1"],"dimensions":{"width":3,
             "height":3},"puzzle":[],"solution":[],"clues":{}})",
         "это кроссворд без сетки (diagramless)"},
        {Ring("", kRingPuzzle, R"({"Across":[[1,"Кошачий"]],"Bands":[[1,"Полоса"]]})"),
         "в файле есть вопросы «Bands», а тренажёр решает только кроссворды с вопросами по "
         "горизонтали и по вертикали"},
        {Ring("", kRingPuzzle, R"({"Rows":[[1,"Строка"]]})"), "в файле есть вопросы «Rows»"},
        {R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":3,"height":3},
             "puzzle":)" +
             kRingPuzzle + R"(,"clues":)" + kRingClues + "}",
         "в файле нет решения (solution)"},
        {Ring("", R"([[1,0,2],[0,"#","?"],[3,0,0]])"),
         "в сетке puzzle непонятная клетка «?» (строка 2, столбец 3)"},
        {Ring("", kRingPuzzle, R"({"Across":["Кошачий"]})"),
         "у вопроса по горизонтали «Кошачий» нет ни номера, ни клеток"},
        {Ring("", kRingPuzzle, R"({"Across":[{"clue":"Кошачий","cells":[[1,1],[3,1]]}]})"),
         "его клетки не идут подряд по горизонтали"},
        {Ring("", kRingPuzzle, kRingClues, R"([["К","О","Т"],["О","#","О"],["Т","4","К"]])"),
         "в решении в клетке (строка 3, столбец 2) не буква: «4»"},
        {"ipuz(" + Ring(""), "это не файл JSON"},
    };
    for (const auto& c : cases) {
        const std::string message = Refusal(c.file);
        // The opening names the file, and this check also catches a file that was wrongly
        // accepted.
        EXPECT_TRUE(message.starts_with("Кроссворд «file.ipuz» не открыт: ")) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.fault << "\n" << message;
    }
}

} // namespace
