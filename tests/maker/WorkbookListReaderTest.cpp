/*
 * Reads workbook files from the fixtures folder through the same entry point as text lists and
 * checks the words, clues, sheet rows and problems that come out. A table of files drives one
 * parameterised test, and separate tests cover how workbooks are told from text by their content
 * and how the reading is described to the user. A damaged workbook gives no words and one problem
 * with row number 0.
 */
#include "maker/core/WorkbookListReader.h"

#include "maker/core/ProblemText.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace maker {
namespace {

using Problem = std::pair<int, TProblemKind>;

// Reads the file in binary mode, so that no line-ending translation alters the archive's bytes. A
// missing file is reported by name but does not stop the test, which goes on with an empty string.
std::string Fixture(const std::string& name) {
    std::ifstream file(std::string(WORKBOOK_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One workbook file with its expected reading. There is no separator or encoding field, since the
// encoding must be Spreadsheet in each case.
struct TWorkbookCase {
    const char* file;
    bool header;
    std::vector<std::string> answers; // accepted, upper-cased
    std::vector<std::string> clues;
    // Runs parallel to answers, one number for each accepted word.
    std::vector<int> lines; // the accepted rows' numbers in the sheet
    std::vector<Problem> problems;
};

void PrintTo(const TWorkbookCase& c, std::ostream* os) {
    *os << c.file;
}

std::vector<TWorkbookCase> Cases() {
    using K = TProblemKind;
    // Row numbers are those of the sheet, not of the list read: in the first case the header is
    // row 1 and the words come from rows 2, 3 and 6, with no problem reported for rows 4 and 5.
    // The last four files are broken in different ways and must all end in the same problem.
    return {
        // The clue keeps its semicolon and quotes; column C is the teacher's note, not clue text.
        {"excel-shared-strings.xlsx",
         true,
         {"АНАЛЬГИН", "ПЕНИЦИЛЛИН", "АСПИРИН"},
         {"Ненаркотический анальгетик; опасен агранулоцитозом",
          "Антибиотик «первого поколения», \"бета-лактам\"", "Ацетилсалициловая кислота"},
         {2, 3, 6},
         {}},
        // Rich text runs joined, the phonetic guide left out; an answer without a clue refused.
        {"libreoffice-rich-text.xlsx",
         false,
         {"КОФЕИН", "РЕТИНОЛ"},
         {"Стимулятор ЦНС", "Витамин A"},
         {1, 2},
         {{3, K::ClueEmpty}}},
        // The first sheet by the workbook's order, found through an absolute target.
        {"prefixed-absolute-target.xlsx",
         false,
         {"АТРОПИН", "АДРЕНАЛИН"},
         {"М-холиноблокатор", "Гормон мозгового слоя надпочечников"},
         {1, 2},
         {}},
        {"number-in-answer.xlsx", true, {}, {}, {}, {{2, K::AnswerHasDigit}}},
        {"bad-shared-index.xlsx", false, {}, {}, {}, {{0, K::WorkbookUnreadable}}},
        {"cut-xml.xlsx", false, {}, {}, {}, {{0, K::WorkbookUnreadable}}},
        {"no-workbook.xlsx", false, {}, {}, {}, {{0, K::WorkbookUnreadable}}},
        {"bad-checksum.xlsx", false, {}, {}, {}, {{0, K::WorkbookUnreadable}}},
    };
}

class WorkbookListReaderTest : public ::testing::TestWithParam<TWorkbookCase> {};

TEST_P(WorkbookListReaderTest, ReadsTheFirstSheetsFirstTwoColumns) {
    const TWorkbookCase& c = GetParam();
    const TListReading reading = ReadListFile(Fixture(c.file));
    // Holds for damaged files as well: once the content is taken for a workbook, the reading says
    // so even if nothing could be read from it.
    EXPECT_EQ(reading.encoding, TTextEncoding::Spreadsheet);
    EXPECT_EQ(reading.headerRow, c.header);
    std::vector<std::string> answers;
    std::vector<std::string> clues;
    std::vector<int> lines;
    for (const TWordEntry& word : reading.list.words) {
        answers.push_back(text::EncodeUtf8(word.answer));
        clues.push_back(word.clue);
        // The row number is compared too, because messages to the user point to rows of the sheet
        // and must stay right when rows are skipped.
        lines.push_back(word.line);
    }
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(clues, c.clues);
    EXPECT_EQ(lines, c.lines);
    std::vector<Problem> problems;
    for (const TRowProblem& problem : reading.list.problems) {
        problems.emplace_back(problem.line, problem.kind);
    }
    EXPECT_EQ(problems, c.problems);
}

INSTANTIATE_TEST_SUITE_P(Workbooks, WorkbookListReaderTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             // Google Test allows no hyphens or dots in test names, so
                             // "cut-xml.xlsx" becomes "cut_xml_xlsx".
                             std::string name = info.param.file;
                             for (char& c : name) {
                                 if (c == '-' || c == '.') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

TEST(WorkbookListReader, TellsWorkbooksFromTextByContent) {
    // A text list named .xlsx is still read as text; an old Excel file is refused by name.
    const TListReading text = ReadListFile("Ответ;Вопрос\nинсулин;Гормон\n");
    EXPECT_EQ(text.encoding, TTextEncoding::Utf8);
    ASSERT_EQ(text.list.words.size(), 1U);

    // Eight leading bytes and 504 zeros, 512 bytes in all, are enough to be recognised; no real
    // sheet has to follow.
    const TListReading old =
        ReadListFile(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
    ASSERT_EQ(old.list.problems.size(), 1U);
    EXPECT_EQ(old.list.problems[0].kind, TProblemKind::OldExcelWorkbook);
    EXPECT_EQ(ProblemText(old.list.problems[0], TLanguage::Russian),
              "это книга Excel 97–2003 (.xls): сохраните её в Excel как .xlsx или CSV");

    // A zip archive cut short is a damaged workbook, not text.
    const std::string whole = Fixture("excel-shared-strings.xlsx");
    // The first half still begins like a zip archive, but the archive's directory stands at the
    // end of the file and is lost with the second half.
    const TListReading cut = ReadListFile(whole.substr(0, whole.size() / 2));
    ASSERT_EQ(cut.list.problems.size(), 1U);
    EXPECT_EQ(cut.list.problems[0].kind, TProblemKind::WorkbookUnreadable);
}

// For a workbook the description names the sheet and the header, with no encoding or separator as
// there is for a text list.
TEST(WorkbookListReader, SaysWhatItRead) {
    const TListReading reading = ReadListFile(Fixture("excel-shared-strings.xlsx"));
    EXPECT_EQ(DetectionText(reading, TLanguage::Russian),
              "книга Excel, первый лист, первая строка — заголовок");
}

} // namespace
} // namespace maker
