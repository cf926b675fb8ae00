// Across Lite files, made by tests/puzzle/data/puz/make-puz.py from the format's rules: a good one
// plays with its numbers, texts and circles; a scrambled, damaged or unplayable one is refused by
// name.
#include "puzzle/PuzFile.h"
#include "puzzle/CrosswordFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace puzzle;
using enum TEntryDirection;

// CROSSWORD_SOURCE_DIR has to be a string literal, since it is joined to the path by literal
// concatenation. The closing slash lets file names be appended as they are.
const std::string kData = CROSSWORD_SOURCE_DIR "/tests/puzzle/data/puz/";

std::string Bytes(const std::string& name) {
    // Binary mode keeps Windows from turning CR LF into LF or stopping at a 0x1A byte, either of
    // which would change the data under test.
    std::ifstream in(kData + name, std::ios::binary);
    // Reads to the end of the stream. A file that did not open gives an empty string, with no
    // error raised here.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PuzFile, TheRingPlaysWithItsNumbersTextsAndCircles) {
    for (const char* name : {"ring.puz", "ring-notes.puz", "with-preamble.puz"}) {
        const TCrosswordDescription ring = ReadCrosswordFile(kData + name);
        EXPECT_EQ(ring.Title, "Ring") << name;
        EXPECT_EQ(ring.Author, "Pharmacology");
        // The expected journal name is the file name with its four-character ending replaced:
        // "ring-notes.puz" gives "ring-notes.dat". The title cannot serve here, as all three files
        // are titled "Ring".
        EXPECT_EQ(ring.JournalFileName,
                  std::string(name).substr(0, std::string(name).size() - 4) + ".dat");
        // Fatal on purpose: the loop below indexes entries 0 to 3.
        ASSERT_EQ(ring.Entries.size(), 4u) << name;
        // The grid is CAT on top, BOW at the bottom, CAB down the left and TOW down the right. CAT
        // and CAB start in one cell and share the shown number 1, while Number runs 1 to 4 over
        // the entries.
        const struct {
            int shown;
            TEntryDirection direction;
            const char* answer;
            const char* clue;
        } expected[] = {{1, edAcross, "CAT", "Felis catus, a pet"},
                        {1, edDown, "CAB", "A taxi"},
                        {2, edDown, "TOW", "To pull a car"},
                        {3, edAcross, "BOW", "A “knot” in a ribbon, café style"}};
        for (std::size_t i = 0; i < 4; ++i) {
            const TEntryDescription& entry = ring.Entries[i];
            EXPECT_EQ(entry.Number, static_cast<int>(i) + 1);
            EXPECT_EQ(entry.ShownNumber, expected[i].shown);
            EXPECT_EQ(entry.Direction, expected[i].direction);
            EXPECT_EQ(entry.Answer, expected[i].answer);
            EXPECT_EQ(entry.Clue, expected[i].clue) << name;
        }
        EXPECT_TRUE(ring.Entries[0].ClueRuns.at(0).Italic);
    }
    const TCrosswordDescription ring = ReadCrosswordFile(kData + "ring.puz");
    ASSERT_EQ(ring.CellLooks.size(), 2u);
    EXPECT_TRUE(ring.CellLooks[0].Circled && ring.CellLooks[1].Circled);
    // Rows and columns count from 1, so (3, 3) is the last cell of the three-by-three grid, the W
    // shared by TOW and BOW.
    EXPECT_EQ(std::tie(ring.CellLooks[1].Row, ring.CellLooks[1].Column), std::tuple(3, 3));
}

TEST(PuzFile, VersionTwoTextsAreUtf8) {
    const TCrosswordDescription ring = ReadCrosswordFile(kData + "ring-utf8.puz");
    EXPECT_EQ(ring.Title, "Кольцо");
    EXPECT_EQ(ring.Entries.at(0).Clue, "Кошка");
    EXPECT_EQ(ring.Entries.at(3).Clue, "Бант");
}

TEST(PuzFile, WhatCannotBePlayedOrTrustedIsRefusedByName) {
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        {"scrambled.puz", "решение в файле зашифровано (scrambled)"},
        {"diagramless.puz", "это кроссворд без сетки (diagramless)"},
        {"bad-checksum.puz", "файл повреждён: его контрольные суммы не сходятся"},
        {"rebus.puz", "в клетке (строка 1, столбец 3) ответ из нескольких букв"},
        {"too-few-clues.puz", "вопросов в файле меньше, чем слов в сетке"},
        {"digit-in-solution.puz", "в решении в клетке (строка 1, столбец 2) не буква: «1»"},
        {"truncated.puz", "файл обрывается"},
    };
    for (const auto& c : cases) {
        // Stays empty when nothing is thrown, so a file accepted by mistake fails both
        // expectations below.
        std::string message;
        try {
            ParseCrosswordFile(Bytes(c.file), c.file);
        } catch (const TCrosswordFileError& error) {
            message = error.what();
        }
        EXPECT_TRUE(message.starts_with(std::string("Кроссворд «") + c.file + "» не открыт: "))
            << message;
        // Only a fragment is looked for, because the text before it names the file.
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.file << ": " << message;
    }
    EXPECT_FALSE(LooksLikePuz(R"({"kind":["http://ipuz.org/crossword#1"]})"));
    try {
        ParseCrosswordFile("{}", "Weekly.PUZ");
        // Without this line a parser that accepted the JSON would let the test pass unnoticed.
        ADD_FAILURE() << "JSON named .puz was read";
    } catch (const TCrosswordFileError& error) {
        EXPECT_STREQ(error.what(),
                     "Кроссворд «Weekly.PUZ» не открыт: это не файл Across Lite (.puz).");
    }
}

} // namespace
