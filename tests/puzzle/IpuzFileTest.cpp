// Crossword files as teachers hand them out: a good one becomes a description the trainer plays,
// a faulty one is refused with a message that names the file and the fault.
#include "puzzle/IpuzFile.h"
#include "puzzle/Crossword.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace puzzle;

// The literals join at compile time, so the build has to define CROSSWORD_SOURCE_DIR as a quoted
// string.
const std::string kData = CROSSWORD_SOURCE_DIR "/tests/puzzle/data/";

// Reads in binary mode so that line ends and odd bytes reach the parser unchanged. A path that
// can't be opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The message for a file, or "" when it is read.
std::string Refusal(const std::string& bytes, const std::string& name) {
    try {
        // ParseIpuz works on bytes already in memory; the name is passed along for the message.
        ParseIpuz(bytes, name);
    } catch (const TCrosswordFileError& error) {
        return error.what();
    }
    return "";
}

TEST(IpuzFile, AGoodFileBecomesACrosswordNumberedInReadingOrder) {
    const TCrosswordDescription ring = ReadCrosswordFile(kData + "small.ipuz");
    EXPECT_EQ(ring.Title, "Кольцо");
    EXPECT_EQ(ring.Author, "Кафедра фармакологии");
    EXPECT_EQ(ring.RowCount, 3);
    EXPECT_EQ(ring.ColumnCount, 3);
    // The journal is named after the file, small.ipuz, and not after the title "Кольцо".
    EXPECT_EQ(ring.JournalFileName, "small.dat");
    EXPECT_FALSE(ring.PictureBoard);
    // The table below has four rows and is indexed by the entry's position, so a different count
    // has to stop the test here.
    ASSERT_EQ(ring.Entries.size(), 4u);
    // (row, column, across first): 1 across КОТ, 1 down КОТ, 2 down ТОК, 3 across ТОК.
    const struct {
        TEntryDirection direction;
        const char* answer;
        int row, column;
    } expected[] = {{TEntryDirection::edAcross, "КОТ", 1, 1},
                    {TEntryDirection::edDown, "КОТ", 1, 1},
                    {TEntryDirection::edDown, "ТОК", 1, 3},
                    {TEntryDirection::edAcross, "ТОК", 3, 1}};
    for (std::size_t i = 0; i < ring.Entries.size(); ++i) {
        const TEntryDescription& entry = ring.Entries[i];
        EXPECT_EQ(entry.Number, static_cast<int>(i) + 1);
        EXPECT_EQ(entry.Direction, expected[i].direction) << i;
        EXPECT_EQ(entry.Answer, expected[i].answer) << i;
        EXPECT_EQ(entry.FirstRow, expected[i].row) << i;
        EXPECT_EQ(entry.FirstColumn, expected[i].column) << i;
    }
    EXPECT_EQ(ring.Entries[3].Clue, "Направленное движение заряженных частиц");
    const TCrossword crossword(ring);
    // Four words of three letters make twelve, and the four corners are each shared by two words,
    // which leaves eight cells around the block.
    EXPECT_EQ(crossword.Cells().size(), 8u);
}

TEST(IpuzFile, TheExamplesAreCrosswordsTheTrainerPlays) {
    for (const char* name : {"Антибиотики", "Гормоны"}) {
        const std::string path = std::string(CROSSWORD_SOURCE_DIR "/examples/") + name + ".ipuz";
        const TCrosswordDescription example = ReadCrosswordFile(path);
        // The title inside each example has to equal its file name, so renaming one means changing
        // both.
        EXPECT_EQ(example.Title, name);
        EXPECT_EQ(example.Entries.size(), 12u) << name;
        EXPECT_EQ(example.JournalFileName, std::string(name) + ".dat");
        // Stricter than the parser, whose refusal of large grids speaks of 40x40.
        EXPECT_LE(example.RowCount, 25);
        EXPECT_LE(example.ColumnCount, 25);
    }
}

// The start-up benchmark opens the largest board the trainer lays out: it must be a crossword
// the trainer plays, every answer in the grid and every crossing agreeing.
TEST(IpuzFile, TheBenchmarkCrosswordFillsTheLargestBoard) {
    const TCrosswordDescription large =
        ReadCrosswordFile(CROSSWORD_SOURCE_DIR "/bench/crossword-25x25.ipuz");
    EXPECT_EQ(large.RowCount, 25);
    EXPECT_EQ(large.ColumnCount, 25);
    EXPECT_EQ(large.Entries.size(), 48u);
    // Building the crossword goes beyond reading the file: it links the cells, which the count of
    // crossings needs.
    const TCrossword crossword(large);
    std::size_t crossings = 0;
    for (const TLetterCell* cell : crossword.Cells()) {
        // A cell with two owners is a crossing, and it is counted once, not once per word.
        crossings += cell->Owners.size() == 2 ? 1 : 0;
    }
    EXPECT_EQ(crossings, 144u) << "every odd row crosses every odd column";
}

TEST(IpuzFile, AFaultyFileIsRefusedWithItsNameAndTheFault) {
    // Each file is named for the fault it carries, and the text is the part of the message that
    // must appear. Where a position is known the message gives it, by row and column from 1 or by
    // clue number and direction.
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        {"not-json.ipuz", "это не файл JSON"},
        {"wrong-kind.ipuz", "это не кроссворд ipuz"},
        {"no-clues.ipuz", "нет вопросов"},
        {"too-large.ipuz", "сетка больше 40x40 клеток"},
        {"grid-size-mismatch.ipuz", "в сетке solution не столько строк, сколько в размерах"},
        {"clue-number-not-in-grid.ipuz",
         "номера, который указан у вопроса 7 по вертикали, нет в сетке"},
        {"clue-without-word.ipuz",
         "вопрос 2 по горизонтали: в сетке для ответа меньше двух клеток"},
        {"answer-disagrees.ipuz", "не совпадает с буквами решения «ТОК»"},
        {"answer-leaves-grid.ipuz", "ответ «ТОКИ» не помещается в 3 клеток сетки"},
        {"crossing-disagrees.ipuz", "клетки на пересечении слов 1 по горизонтали и 2 по вертикали "
                                    "содержат разные буквы"},
        {"letter-missing.ipuz", "в решении нет буквы в клетке (строка 2, столбец 3)"},
        {"empty-solution-cell.ipuz", "в решении нет буквы в клетке (строка 3, столбец 2)"},
    };
    for (const auto& c : cases) {
        // The bytes are read here and passed with the bare file name, so the expected opening of
        // the message holds no directory.
        const std::string message = Refusal(Bytes(kData + "malformed/" + c.file), c.file);
        EXPECT_TRUE(message.starts_with(std::string("Кроссворд «") + c.file + "» не открыт: "))
            << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.file << ": " << message;
    }
    std::string large = Bytes(kData + "small.ipuz");
    // Blanks after the JSON leave it valid, so the size is the one reason left to refuse it. The
    // padding goes exactly one byte over the limit.
    large.resize(kLargestCrosswordFile + 1, ' ');
    EXPECT_EQ(Refusal(large, "larger.ipuz"),
              "Кроссворд «larger.ipuz» не открыт: файл больше 4 МБ.");
    const std::string missing = kData + "no-such-file.ipuz";
    // A file that can't be read raises the same type as a faulty one, so a caller needs a single
    // handler for both.
    EXPECT_THROW(ReadCrosswordFile(missing), TCrosswordFileError);
}

TEST(IpuzFile, ControlCharactersInTheTitleBecomeBlanks) {
    const TCrosswordDescription file =
        ReadCrosswordFile(kData + "malformed/control-characters-in-title.ipuz");
    // The length 7 is given because the set ends with a zero byte, at which a string built from
    // the literal alone would stop.
    EXPECT_EQ(file.Title.find_first_of(std::string("\x07\x08\x1B\r\n\x7F\0", 7)),
              std::string::npos);
}

TEST(IpuzFile, JournalNamesAreSafeFileNames) {
    // Characters that Windows forbids become one underscore each. Its device names CON and LPT1
    // get an underscore in front, but COM10 isn't one and stays. "Reestr" in any case is treated
    // likewise when a dot, hyphen or blank follows, but not as the start of a longer word such as
    // "Reestrовый".
    const struct {
        const char* file;
        const char* journal;
    } cases[] = {
        {"Антибиотики.ipuz", "Антибиотики.dat"},
        {"a:b*c?d\"e<f>g|h.ipuz", "a_b_c_d_e_f_g_h.dat"},
        {"CON.ipuz", "_CON.dat"},
        {"lpt1.ipuz", "_lpt1.dat"},
        {"COM10.ipuz", "COM10.dat"},
        {"Reestr.ipuz", "_Reestr.dat"},
        {"reestr.v2.ipuz", "_reestr.v2.dat"},
        {"точка. .ipuz", "точка.dat"},
        {".ipuz", "Кроссворд.dat"},
        {"без расширения", "без расширения.dat"},
        {"Reestr-PC03.ipuz", "_Reestr-PC03.dat"},
        {"reestr (2).ipuz", "_reestr (2).dat"},
        {"Reestrовый.ipuz", "Reestrовый.dat"},
        // Windows-1251 bytes, as a file name on a disk written under Windows.
        {"\xC3\xEE\xF0\xEC\xEE\xED\xFB.ipuz", "Гормоны.dat"},
    };
    for (const auto& c : cases) {
        // Trailing dots and blanks are dropped, a name with nothing before the extension falls
        // back to "Кроссворд", and bytes in Windows-1251 come out as UTF-8.
        EXPECT_EQ(JournalFileNameFor(c.file), c.journal) << c.file;
    }
    // Plain letters stop at 100, although the longer alphabets below may use 200 bytes, so the
    // limit isn't on bytes alone.
    EXPECT_EQ(JournalFileNameFor(std::string(150, 'x') + ".ipuz"), std::string(100, 'x') + ".dat");
    // Letters of four bytes (and two UTF-16 units) each: the name stays within the 255 bytes
    // and 255 units that file systems allow, whole letters only.
    std::string emoji;
    // 63 letters of four bytes make 252 bytes, well over what is kept.
    for (int i = 0; i < 63; ++i) {
        emoji += "\xF0\x9F\x98\x80";
    }
    const std::string journal = JournalFileNameFor(emoji + ".ipuz");
    // 200 bytes are exactly 50 whole letters; with ".dat" the name has 204 bytes.
    EXPECT_EQ(journal, emoji.substr(0, 200) + ".dat");
    // Russian letters take two bytes: a hundred of them fit.
    std::string russian;
    // 120 letters make 240 bytes, and the cut leaves 100 letters in 200 bytes.
    for (int i = 0; i < 120; ++i) {
        russian += "ж";
    }
    EXPECT_EQ(JournalFileNameFor(russian + ".ipuz"), russian.substr(0, 200) + ".dat");
}

} // namespace
