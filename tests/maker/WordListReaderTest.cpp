/*
 * Feeds raw bytes to the word-list reader and checks what it detects (encoding, separator, header
 * row), which rows it accepts and why it refuses the others. A table of cases drives one
 * parameterised test, and each case says whether its bytes come from a file or from pasted cells.
 * Two further tests check the sentences made from a reading in Russian and English. Rows are
 * numbered from 1 with the header counted, and number 0 stands for a problem of the whole list.
 */
#include "maker/core/WordListReader.h"
#include "maker/core/ProblemText.h"
#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace maker {
namespace {

using Problem = std::pair<int, TProblemKind>;

// One input with the full expected reading. Cases() fills it by position, so a new or moved field
// means changing each case there.
struct TReaderCase {
    const char* name;
    // A std::string rather than a C string, because UTF-16 text can contain zero bytes that would
    // cut a C string short.
    std::string bytes;
    // Chooses the entry point: ReadPastedCells when true, ReadWordListFile when false.
    bool pasted;
    TTextEncoding encoding;
    // '\0' when no separator was found, as in a list of one column or an empty file.
    char separator;
    bool header;
    std::vector<std::string> answers; // accepted, upper-cased
    std::vector<std::string> clues;
    // Row number and reason, in the order of the rows; the test compares order as well as content.
    std::vector<Problem> problems;
};

// Test names show the case's name, not its bytes.
void PrintTo(const TReaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Writes the byte order mark FF FE and then each unit with its low byte first, whatever the byte
// order of the machine. "Н", U+041D, becomes the bytes 1D 04.
std::string Utf16(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The cases for the parameterised test. Their names become part of test names, so they must be
// unique and made of letters and digits.
std::vector<TReaderCase> Cases() {
    using K = TProblemKind;
    // Cells after the second belong to the clue and are joined back with the separator, while
    // empty ones at the end are dropped: "Антикоагулянт;контроль МНО;;" gives
    // "Антикоагулянт;контроль МНО". Inside quotes a line break becomes a space and a doubled quote
    // a single one. In the refusals, the empty row 10 gives no problem but still counts, and row 7
    // repeats row 6 though only the case of its letters agrees with the upper-cased form. The size
    // case is one byte over MaxListFileSize, the smallest input that must be refused.
    return {
        {"Utf8SemicolonWithHeader",
         "Ответ;Вопрос\nинсулин;Гормон поджелудочной железы\nГепарин;Антикоагулянт, прямой\n",
         false,
         TTextEncoding::Utf8,
         ';',
         true,
         {"ИНСУЛИН", "ГЕПАРИН"},
         {"Гормон поджелудочной железы", "Антикоагулянт, прямой"},
         {}},
        {"Windows1251CommaQuoted",
         text::Utf8ToWindows1251("морфин,\"Алкалоид опия, анальгетик\"\r\n"
                                 "АТРОПИН,М-холиноблокатор\r\n"),
         false,
         TTextEncoding::Windows1251,
         ',',
         false,
         {"МОРФИН", "АТРОПИН"},
         {"Алкалоид опия, анальгетик", "М-холиноблокатор"},
         {}},
        {"Koi8RSemicolonWithHeader",
         std::string(
             "\xEF\xD4\xD7\xC5\xD4;\xF7\xCF\xD0\xD2\xCF\xD3\x0D\x0A\xCD\xCF\xD2\xC6\xC9\xCE;"
             "\xE1\xCC\xCB\xC1\xCC\xCF\xC9\xC4 \xCF\xD0\xC9\xD1, "
             "\xC1\xCE\xC1\xCC\xD8\xC7\xC5\xD4\xC9\xCB\x0D\x0A\xE1\xF4\xF2\xEF\xF0\xE9\xEE;\xED-"
             "\xC8\xCF\xCC\xC9\xCE\xCF\xC2\xCC\xCF\xCB\xC1\xD4\xCF\xD2\x0D\x0A"),
         false,
         TTextEncoding::Koi8R,
         ';',
         true,
         {"МОРФИН", "АТРОПИН"},
         {"Алкалоид опия, анальгетик", "М-холиноблокатор"},
         {}},
        {"Utf8BomTabWithHeader",
         "\xEF\xBB\xBFТермин\tОпределение\nдигоксин\tСердечный гликозид\n",
         false,
         TTextEncoding::Utf8,
         '\t',
         true,
         {"ДИГОКСИН"},
         {"Сердечный гликозид"},
         {}},
        {"Utf16WithBom",
         Utf16(u"Нафазолин\tСосудосуживающие капли\r\n"),
         false,
         TTextEncoding::Utf16LittleEndian,
         '\t',
         false,
         {"НАФАЗОЛИН"},
         {"Сосудосуживающие капли"},
         {}},
        {"QuotedClueOverTwoLines",
         "ГЕПАРИН;\"Антикоагулянт\nпрямого действия\"\nВАРФАРИН;Антагонист витамина K\n",
         false,
         TTextEncoding::Utf8,
         ';',
         false,
         {"ГЕПАРИН", "ВАРФАРИН"},
         {"Антикоагулянт прямого действия", "Антагонист витамина K"},
         {}},
        {"UnquotedCommasRejoined",
         "ИБУПРОФЕН,НПВП, производное пропионовой кислоты\n"
         "ДЁГОТЬ,Компонент мази Вишневского\n",
         false,
         TTextEncoding::Utf8,
         ',',
         false,
         {"ИБУПРОФЕН", "ДЁГОТЬ"},
         {"НПВП, производное пропионовой кислоты", "Компонент мази Вишневского"},
         {}},
        {"Refusals",
         "ВИТАМИН C;Аскорбиновая кислота\n"   // 1 blank
         "B12;Цианокобаламин\n"               // 2 digit
         "АНТИ-ВИТАМИН;Антагонист витамина\n" // 3 other character
         "ВИТАMИН;Латинская M внутри\n"       // 4 mixed alphabets
         "Я;Одна буква\n"                     // 5 too short
         "инсулин;Гормон\n"                   // 6 accepted
         "ИНСУЛИН;Ещё раз\n"                  // 7 duplicate of 6
         "ГЕПАРИН;\n"                         // 8 empty clue
         ";Вопрос без ответа\n"               // 9 empty answer
         "\n"                                 // 10 empty row, skipped
         "Heparin;Anticoagulant\n",           // 11 accepted, Latin
         false,
         TTextEncoding::Utf8,
         ';',
         false,
         {"ИНСУЛИН", "HEPARIN"},
         {"Гормон", "Anticoagulant"},
         {{1, K::AnswerHasBlank},
          {2, K::AnswerHasDigit},
          {3, K::AnswerHasOtherCharacter},
          {4, K::AnswerMixesAlphabets},
          {5, K::AnswerTooShort},
          {7, K::DuplicateAnswer},
          {8, K::ClueEmpty},
          {9, K::AnswerEmpty}}},
        {"OneColumnHasNoClues",
         "ИНСУЛИН\nГЕПАРИН\n",
         false,
         TTextEncoding::Utf8,
         '\0',
         false,
         {},
         {},
         {{1, K::ClueEmpty}, {2, K::ClueEmpty}}},
        {"EmptyFile", "", false, TTextEncoding::Utf8, '\0', false, {}, {}, {{0, K::ListEmpty}}},
        {"TooLarge",
         std::string(MaxListFileSize + 1, 'A'),
         false,
         TTextEncoding::Utf8,
         '\0',
         false,
         {},
         {},
         {{0, K::ListTooLarge}}},
        {"SemicolonsInsideDefinitionsJoinedBack",
         "Метамизол;Анальгин; опасное осложнение — агранулоцитоз\n"
         "Варфарин;Антикоагулянт;контроль МНО;;\n"
         "Дигоксин;\"Гликозид; \"\"наперстянка\"\"\";\n",
         false,
         TTextEncoding::Utf8,
         ';',
         false,
         {"МЕТАМИЗОЛ", "ВАРФАРИН", "ДИГОКСИН"},
         {"Анальгин; опасное осложнение — агранулоцитоз", "Антикоагулянт;контроль МНО",
          "Гликозид; \"наперстянка\""},
         {}},
        {"PastedLinesFindTheirSeparator",
         "термин;определение\nморфин;Алкалоид опия; анальгетик\n",
         true,
         TTextEncoding::Utf8,
         ';',
         true,
         {"МОРФИН"},
         {"Алкалоид опия; анальгетик"},
         {}},
        {"PastedCells",
         "Ответ\tВопрос\r\nморфин\tАлкалоид опия\r\nАТРОПИН\t\"Алкалоид\nкрасавки\"\r\n",
         true,
         TTextEncoding::Utf8,
         '\t',
         true,
         {"МОРФИН", "АТРОПИН"},
         {"Алкалоид опия", "Алкалоид красавки"},
         {}},
    };
}

class WordListReaderTest : public ::testing::TestWithParam<TReaderCase> {};

// Runs once for each case. Accepted words and problems are compared as whole lists, so a row that
// is both accepted and reported, or lost without a problem, makes the test fail.
TEST_P(WordListReaderTest, DetectsAcceptsAndRefuses) {
    const TReaderCase& c = GetParam();
    const TListReading reading = c.pasted ? ReadPastedCells(c.bytes) : ReadWordListFile(c.bytes);
    // Detection is checked for refused input too: an empty or too large list still reports UTF-8,
    // no separator and no header.
    EXPECT_EQ(reading.encoding, c.encoding);
    EXPECT_EQ(reading.separator, c.separator);
    EXPECT_EQ(reading.headerRow, c.header);
    std::vector<std::string> answers;
    std::vector<std::string> clues;
    for (const TWordEntry& word : reading.list.words) {
        // The reader keeps answers as code points, so they are encoded back to UTF-8 to compare
        // with the literals; clues are UTF-8 already.
        answers.push_back(text::EncodeUtf8(word.answer));
        clues.push_back(word.clue);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(clues, c.clues);
    std::vector<Problem> problems;
    for (const TRowProblem& problem : reading.list.problems) {
        problems.emplace_back(problem.line, problem.kind);
    }
    EXPECT_EQ(problems, c.problems);
}

// The generator names each test after its case. Google Test accepts only letters, digits and
// underscores there, and the names in Cases() already keep to that.
INSTANTIATE_TEST_SUITE_P(Lists, WordListReaderTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The message must name the letter that does not fit the rest of the word, which the eye cannot
// tell from its twin. In "PARАCETAMOL" one Russian letter stands among ten Latin ones, so the
// Russian one is named.
TEST(WordListReaderTextTest, TheOddAlphabetsLetterIsNamedWithItsPlace) {
    const TListReading reading =
        ReadWordListFile("AСПИРИН;Латинская A впереди\nPARАCETAMOL;Русская А внутри\n"
                         "ВИТАMИН;Латинская M\n");
    // Stops the test before the list is indexed, since a shorter one would be read past its end.
    ASSERT_EQ(reading.list.problems.size(), 3u);
    EXPECT_EQ(ProblemText(reading.list.problems[0], TLanguage::Russian),
              "строка 1: в ответе «AСПИРИН» латинская «A» в позиции 1 среди русских букв");
    EXPECT_EQ(ProblemText(reading.list.problems[1], TLanguage::Russian),
              "строка 2: в ответе «PARАCETAMOL» русская «А» в позиции 4 среди латинских букв");
    // The position counts letters from 1, not bytes. Four Cyrillic letters precede the Latin M, so
    // it is at position 5, although in UTF-8 it is the ninth byte.
    EXPECT_EQ(ProblemText(reading.list.problems[2], TLanguage::English),
              "line 3: answer \"ВИТАMИН\" has the Latin \"M\" at position 5 among Russian letters");
}

TEST(WordListReaderTextTest, RowsAndDetectionAreToldInRussianAndEnglish) {
    const TListReading reading = ReadWordListFile(text::Utf8ToWindows1251(
        "Термин,Определение\nинсулин,Гормон\nИНСУЛИН,Ещё раз\nАНТИ-ВИТАМИН,Антагонист\n"));
    ASSERT_EQ(reading.list.problems.size(), 2u);
    EXPECT_EQ(ProblemText(reading.list.problems[0], TLanguage::Russian),
              "строка 3: ответ «ИНСУЛИН» уже есть в строке 2");
    EXPECT_EQ(ProblemText(reading.list.problems[1], TLanguage::Russian),
              "строка 4: в ответе «АНТИ-ВИТАМИН» есть знак «-», а можно только буквы");
    EXPECT_EQ(ProblemText(reading.list.problems[0], TLanguage::English),
              "line 3: answer \"ИНСУЛИН\" is already in line 2");
    EXPECT_EQ(DetectionText(reading, TLanguage::Russian),
              "кодировка Windows-1251, разделитель запятая, первая строка — заголовок");
    EXPECT_EQ(DetectionText(reading, TLanguage::English),
              "encoding Windows-1251, separator comma, the first row is a header");
}

} // namespace
} // namespace maker
