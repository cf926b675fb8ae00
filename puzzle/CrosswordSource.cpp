/*
 * Turns a grid with its clues into a crossword description, or refuses it with a
 * TCrosswordContentError that says what is wrong. BuildCrossword drives the steps: it indexes the
 * numbered squares, finds each clue's squares, compares given answers at their crossings, numbers
 * the words still without a number, and only then makes the sorted entries. A list of TPlacedClue
 * carries the state from step to step. Squares are counted from 0 in the source and from 1 in the
 * description. NumberStandardly is a separate step that changes the source, so it belongs before
 * BuildCrossword, which only reads the numbers.
 */
#include "puzzle/CrosswordSource.h"
#include "text/Letters.h"
#include "text/Utf8.h"

#include "platform/Paths.h"
#include "puzzle/ClueMarkup.h"
#include "puzzle/Crossword.h"
#include "puzzle/CrosswordFile.h"
#include "puzzle/Utf8Text.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace puzzle {

// Never returns. The checks below rely on that: the code after a refusal goes on as if the refused
// case could not occur.
void RefuseContent(const std::string& what) {
    throw TCrosswordContentError(what);
}

// Takes positions counted from 0 and prints them from 1: (0, 4) reads as row 1, column 5. A caller
// that holds 1-based positions must subtract 1 first.
std::string PlaceText(int row, int column) {
    return "строка " + std::to_string(row + 1) + ", столбец " + std::to_string(column + 1);
}

const char* DirectionText(TEntryDirection direction) {
    return direction == TEntryDirection::edAcross ? "по горизонтали" : "по вертикали";
}

namespace {

using TSquare = std::pair<int, int>;

bool IsAcross(TEntryDirection direction) {
    return direction == TEntryDirection::edAcross;
}

TSquare Next(TSquare square, TEntryDirection direction) {
    return IsAcross(direction) ? TSquare{square.first, square.second + 1}
                               : TSquare{square.first + 1, square.second};
}

// Whether the word through `square` goes on into the next square: no block, bar or edge
// between them.
bool GoesOn(const TCrosswordSource& source, TSquare square, TEntryDirection direction) {
    const TSquare next = Next(square, direction);
    // Next can step past the last row or column, so Open is asked about both squares before At
    // touches either.
    if (!source.Open(square.first, square.second) || !source.Open(next.first, next.second)) {
        return false;
    }
    const TSourceCell& here = source.At(square.first, square.second);
    const TSourceCell& there = source.At(next.first, next.second);
    // A bar on the shared edge may be recorded in either of the two squares, and one record is
    // enough to end the word.
    return IsAcross(direction) ? !here.BarRight && !there.BarLeft
                               : !here.BarBottom && !there.BarTop;
}

std::string ClueName(const TSourceClue& clue) {
    return "вопрос " + (clue.Number > 0 ? std::to_string(clue.Number) + " " : std::string()) +
           DirectionText(clue.Direction);
}

// The answer's letters with blanks and hyphens left out, upper case.
std::string Normalised(std::string_view answer) {
    // Works on code points, not bytes, so that a Cyrillic letter is upper-cased whole and the
    // result can be counted against squares. "ice-cream" becomes "ICECREAM".
    std::u32string points;
    for (const char32_t p : text::DecodeUtf8Leniently(answer)) {
        if (p != U' ' && p != U'-') {
            points += text::UpperCase(p);
        }
    }
    return text::EncodeUtf8(points);
}

// A clue with its word's squares, in reading order and at least two of them. The clue pointer
// refers into the source's clue list, which must stay unchanged while this is in use. A
// shownNumber of 0 means none is known yet; NumberPlacedByCells fills it in.
struct TPlacedClue {
    const TSourceClue* clue;
    std::vector<TSquare> squares;
    int shownNumber;
};

// The squares of a clue's word: those the file lists, or the run from its numbered square.
std::vector<TSquare> SquaresOf(const TCrosswordSource& source, const TSourceClue& clue,
                               const std::map<int, TSquare>& numbered) {
    std::vector<TSquare> squares;
    // A list of cells takes precedence over the clue's number, and it alone sets where the word
    // begins and ends.
    if (!clue.Cells.empty()) {
        for (std::size_t i = 0; i < clue.Cells.size(); ++i) {
            const TSquare square = clue.Cells[i];
            if (!source.Open(square.first, square.second)) {
                RefuseContent(ClueName(clue) + ": клетка из его списка (" +
                              PlaceText(square.first, square.second) + ") не клетка сетки");
            }
            // Each listed cell must be the direct neighbour of the one before, to the right or
            // below, so gaps, repeats and reversed lists are refused.
            if (i > 0 && square != Next(clue.Cells[i - 1], clue.Direction)) {
                RefuseContent(ClueName(clue) + ": его клетки не идут подряд " +
                              DirectionText(clue.Direction));
            }
            squares.push_back(square);
        }
    } else {
        const auto start = numbered.find(clue.Number);
        // Tested before the search result is used, so that a clue with neither number nor cells is
        // named by its text instead of by a meaningless number.
        if (clue.Number <= 0) {
            RefuseContent("у вопроса " + std::string(DirectionText(clue.Direction)) + " «" +
                          utf8::WithoutControls(clue.Text.substr(0, 60)) +
                          "» нет ни номера, ни клеток");
        }
        if (start == numbered.end()) {
            RefuseContent("номера, который указан у вопроса " + std::to_string(clue.Number) + " " +
                          DirectionText(clue.Direction) + ", нет в сетке");
        }
        TSquare square = start->second;
        squares.push_back(square);
        // Only looks forward from the numbered square. Started at column 2 with a block at column
        // 6, an across word gets columns 2 to 5. The loop ends because each step moves one square
        // towards an edge.
        while (GoesOn(source, square, clue.Direction)) {
            square = Next(square, clue.Direction);
            squares.push_back(square);
        }
    }
    if (squares.size() < 2) {
        RefuseContent(ClueName(clue) + ": в сетке для ответа меньше двух клеток");
    }
    return squares;
}

// The answer is always spelled from the solution's squares; an answer given with the clue only
// confirms it. That way two words that cross take the same letter from their common square.
std::string AnswerOf(const TCrosswordSource& source, const TPlacedClue& placed) {
    std::string answer;
    for (const auto& [row, column] : placed.squares) {
        const std::string& letter = source.At(row, column).Letter;
        if (letter.empty()) {
            RefuseContent("в решении нет буквы в клетке (" + PlaceText(row, column) + ")");
        }
        answer += letter;
    }
    const TSourceClue& clue = *placed.clue;
    if (clue.Answer) {
        const std::string given = Normalised(*clue.Answer);
        // Length is compared first, in code points, so a word that does not fit gets its own
        // message instead of a mismatch of letters.
        if (text::DecodeUtf8Leniently(given).size() != placed.squares.size()) {
            RefuseContent(ClueName(clue) + ": ответ «" + utf8::WithoutControls(*clue.Answer) +
                          "» не помещается в " + std::to_string(placed.squares.size()) +
                          " клеток сетки");
        }
        // Only the given answer was normalised. The solution's letters are compared as stored, so
        // they have to be upper case already for the two to match.
        if (given != answer) {
            RefuseContent(ClueName(clue) + ": ответ «" + utf8::WithoutControls(*clue.Answer) +
                          "» не совпадает с буквами решения «" + answer + "»");
        }
    }
    return answer;
}

// Answers given with the clues must agree where their words cross, before either is compared
// with the solution: the fault is then named by its crossing.
void CheckGivenAnswersCross(const std::vector<TPlacedClue>& placed) {
    struct TLetterFrom {
        char32_t letter;
        const TSourceClue* clue;
    };
    // The first word to reach a square sets its letter, and later words are compared with it. If
    // "CAT" runs across from (0, 0), a down word "OAK" from (0, 1) is refused, for it brings O
    // where A stands. The clue is kept beside the letter so that the message can name both words.
    std::map<TSquare, TLetterFrom> letters;
    for (const TPlacedClue& word : placed) {
        if (!word.clue->Answer) {
            continue;
        }
        const std::u32string given = text::DecodeUtf8Leniently(Normalised(*word.clue->Answer));
        // Lengths have not been checked yet at this point, so the loop stops at the shorter of the
        // two; AnswerOf refuses the wrong length later.
        for (std::size_t i = 0; i < given.size() && i < word.squares.size(); ++i) {
            const auto [at, added] =
                letters.try_emplace(word.squares[i], TLetterFrom{given[i], word.clue});
            if (!added && at->second.letter != given[i]) {
                RefuseContent("клетки на пересечении слов " +
                              std::to_string(at->second.clue->Number) + " " +
                              DirectionText(at->second.clue->Direction) + " и " +
                              std::to_string(word.clue->Number) + " " +
                              DirectionText(word.clue->Direction) + " содержат разные буквы: «" +
                              text::EncodeUtf8(std::u32string(1, at->second.letter)) + "» и «" +
                              text::EncodeUtf8(std::u32string(1, given[i])) + "»");
            }
        }
    }
}

// Clues placed by their cells alone take the number printed in their first square, else the
// number of a word that starts there, else the next free one.
void NumberPlacedByCells(const TCrosswordSource& source, std::vector<TPlacedClue>& placed) {
    // The largest number is taken over both the grid and the clues before any new one is given
    // out, so ++largest below cannot repeat a number in use.
    int largest = 0;
    for (const TSourceCell& cell : source.Cells) {
        largest = std::max(largest, cell.Number);
    }
    for (const TPlacedClue& word : placed) {
        largest = std::max(largest, word.shownNumber);
    }
    std::vector<TPlacedClue*> unnumbered;
    for (TPlacedClue& word : placed) {
        if (word.shownNumber == 0) {
            const auto& [row, column] = word.squares.front();
            word.shownNumber = source.At(row, column).Number;
        }
        if (word.shownNumber == 0) {
            // Pointers into placed stay valid because the vector neither grows nor is reordered
            // here; only the list of pointers is sorted.
            unnumbered.push_back(&word);
        }
    }
    // Sorted by first square, row before column, so that new numbers grow in reading order however
    // the file orders its clues.
    std::stable_sort(unnumbered.begin(), unnumbered.end(),
                     [](const TPlacedClue* a, const TPlacedClue* b) {
                         return std::tuple(a->squares.front(), a->clue->Direction) <
                                std::tuple(b->squares.front(), b->clue->Direction);
                     });
    for (TPlacedClue* word : unnumbered) {
        // Searches the whole list each time, so it also sees numbers given earlier in this loop.
        // With 7 the largest so far, an across and a down word from (2, 3) both get 8, and a word
        // from (4, 0) gets 9.
        const auto sharing = std::find_if(placed.begin(), placed.end(), [&](const auto& other) {
            return other.shownNumber != 0 && other.squares.front() == word->squares.front();
        });
        word->shownNumber = sharing != placed.end() ? sharing->shownNumber : ++largest;
    }
}

std::string MarkupFree(const std::string& text) {
    return PlainText(ReadClueMarkup(text));
}

} // namespace

// A word starts where it can go on to a second square and nothing leads into it from behind. A
// lone square therefore starts no word, and a bar behind the square counts as much as a block or
// the edge.
bool StartsWord(const TCrosswordSource& source, int row, int column, TEntryDirection direction) {
    const TSquare square{row, column};
    const TSquare before =
        IsAcross(direction) ? TSquare{row, column - 1} : TSquare{row - 1, column};
    return source.Open(row, column) && GoesOn(source, square, direction) &&
           !GoesOn(source, before, direction);
}

// Numbers the squares row by row, one number per square even when both an across and a down word
// start there. An open 3 by 3 grid gets 1 2 3, then 4 0 0, then 5 0 0. Numbers already in the
// cells are overwritten, which is harmless to the scan because StartsWord looks only at open
// squares and bars; those must be set beforehand.
void NumberStandardly(TCrosswordSource& source) {
    int next = 0;
    for (int row = 0; row < source.Height; ++row) {
        for (int column = 0; column < source.Width; ++column) {
            TSourceCell& cell = source.At(row, column);
            const bool starts = StartsWord(source, row, column, TEntryDirection::edAcross) ||
                                StartsWord(source, row, column, TEntryDirection::edDown);
            cell.Number = starts ? ++next : 0;
        }
    }
}

namespace {

// The numbered open squares of the grid, each number once.
std::map<int, TSquare> NumberedSquares(const TCrosswordSource& source) {
    std::map<int, TSquare> numbered;
    for (int row = 0; row < source.Height; ++row) {
        for (int column = 0; column < source.Width; ++column) {
            const TSourceCell& cell = source.At(row, column);
            // The emplace is part of the condition: it runs only for open squares with a positive
            // number, and its failure to insert is what reveals a duplicate.
            if (cell.Open && cell.Number > 0 &&
                !numbered.emplace(cell.Number, TSquare{row, column}).second) {
                RefuseContent("номер " + std::to_string(cell.Number) + " стоит в сетке дважды");
            }
        }
    }
    return numbered;
}

// The entries of the placed clues in the order the crossword shows them, numbered in turn; each
// word's first square and direction has one clue.
std::vector<TEntryDescription> EntriesOf(const TCrosswordSource& source,
                                         const std::vector<TPlacedClue>& placed) {
    std::vector<TEntryDescription> entries;
    for (const TPlacedClue& word : placed) {
        TEntryDescription entry;
        entry.ShownNumber = word.shownNumber;
        entry.Direction = word.clue->Direction;
        entry.Answer = AnswerOf(source, word);
        std::vector<TTextRun> runs = ReadClueMarkup(word.clue->Text);
        entry.Clue = PlainText(runs);
        // Runs are kept only when they carry a style; otherwise ClueRuns stays empty and Clue
        // alone holds the text. PlainText has to come first, since the runs are moved away here.
        if (HasStyle(runs)) {
            entry.ClueRuns = std::move(runs);
        }
        entry.FirstRow = word.squares.front().first + 1;
        entry.FirstColumn = word.squares.front().second + 1;
        entries.push_back(std::move(entry));
    }
    // The position after this sort becomes the entry's Number, while ShownNumber stays as printed.
    // Two words shown as 1 and one shown as 3 become entries 1, 2 and 3.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntryDescription& a, const TEntryDescription& b) {
                         return std::tuple(a.ShownNumber, a.Direction, a.FirstRow, a.FirstColumn) <
                                std::tuple(b.ShownNumber, b.Direction, b.FirstRow, b.FirstColumn);
                     });
    std::set<std::tuple<int, int, TEntryDirection>> starts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TEntryDescription& entry = entries[i];
        // Direction is part of the key, so an across and a down word may share a first square, but
        // two clues for the same word may not.
        if (!starts.emplace(entry.FirstRow, entry.FirstColumn, entry.Direction).second) {
            RefuseContent("у слова в клетке (" +
                          PlaceText(entry.FirstRow - 1, entry.FirstColumn - 1) + ") " +
                          DirectionText(entry.Direction) + " два вопроса");
        }
        entry.Number = static_cast<int>(i) + 1;
    }
    return entries;
}

// The open squares that are circled, shaded or barred.
std::vector<TCellLook> CellLooksOf(const TCrosswordSource& source) {
    std::vector<TCellLook> looks;
    for (int row = 0; row < source.Height; ++row) {
        for (int column = 0; column < source.Width; ++column) {
            const TSourceCell& cell = source.At(row, column);
            if (cell.Open && (cell.Circled || !cell.Shade.empty() || cell.BarTop || cell.BarRight ||
                              cell.BarBottom || cell.BarLeft)) {
                // The values follow the field order of TCellLook. The four bars are all bool, so a
                // swapped pair would still compile and draw the lines on the wrong sides.
                looks.push_back({row + 1, column + 1, cell.Circled, cell.Shade, cell.BarTop,
                                 cell.BarRight, cell.BarBottom, cell.BarLeft});
            }
        }
    }
    return looks;
}

} // namespace

TCrosswordDescription BuildCrossword(const TCrosswordSource& source, const std::string& fileName) {
    const std::map<int, TSquare> numbered = NumberedSquares(source);
    if (source.Clues.empty()) {
        RefuseContent("нет вопросов (clues)");
    }
    std::vector<TPlacedClue> placed;
    for (const TSourceClue& clue : source.Clues) {
        // A clue made only of blanks, tabs or line breaks counts as having no text.
        if (clue.Text.find_first_not_of(" \t\r\n") == std::string::npos) {
            RefuseContent("у вопроса " + std::to_string(clue.Number) + " " +
                          DirectionText(clue.Direction) + " нет текста");
        }
        // The loop variable is a reference, so &clue points into source.Clues and outlives the
        // loop; a copy would leave the pointer dangling.
        placed.push_back({&clue, SquaresOf(source, clue, numbered), clue.Number});
    }
    // This order matters. Conflicts between given answers must be found before EntriesOf compares
    // them with the solution, and EntriesOf sorts by the numbers that NumberPlacedByCells
    // completes.
    CheckGivenAnswersCross(placed);
    NumberPlacedByCells(source, placed);

    TCrosswordDescription description;
    description.Entries = EntriesOf(source, placed);
    description.CellLooks = CellLooksOf(source);
    description.RowCount = source.Height;
    description.ColumnCount = source.Width;
    description.Title = MarkupFree(source.Title);
    const std::string fileBaseName(platform::FileNameOf(fileName));
    if (description.Title.find_first_not_of(' ') == std::string::npos) {
        // The file's name without its last extension stands in for a blank title: "fruit.v2.ipuz"
        // gives "fruit.v2". A name without a dot is used whole, as rfind then returns npos.
        description.Title = utf8::WithoutControls(fileBaseName.substr(0, fileBaseName.rfind('.')));
    }
    description.Author = MarkupFree(source.Author);
    description.JournalFileName = JournalFileNameFor(fileBaseName);
    description.RecordsQuestions = true;
    // Crossings are one square of the grid, so they agree; the crossword checks it once more.
    try {
        // Built only for its checks and dropped at once. It needs the entries and the grid's size
        // filled in above, and its std::invalid_argument is turned into the content error that the
        // other refusals use.
        TCrossword check(description);
    } catch (const std::invalid_argument& failure) {
        RefuseContent(failure.what());
    }
    return description;
}

} // namespace puzzle
