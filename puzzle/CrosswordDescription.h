#pragma once

#include "puzzle/PuzzleEntry.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

// A piece of a clue in one style: a clue's markup (italic, bold, a lowered or raised index)
// becomes runs, never text.
struct TTextRun {
    enum class TShift { None, Sub, Super };
    std::string Text;
    bool Italic = false;
    bool Bold = false;
    TShift Shift = TShift::None;

    bool operator==(const TTextRun&) const = default;
};

// One question as a crossword describes it; the crossword derives its cells from these.
struct TEntryDescription {
    int Number = 0; // 1, 2... in the order of the entries: which entry it is
    TEntryDirection Direction = TEntryDirection::edAcross;
    std::string Answer; // UTF-8, as the student must type it after upper-casing
    std::string Clue;   // plain text
    int FirstRow = 0;   // 1-based grid position of the first letter
    int FirstColumn = 0;
    // The number printed in the grid and on the worksheet, which clues may refer to; an across
    // and a down word that start in one square share it. 0: the same as Number.
    int ShownNumber = 0;
    // The clue with its styles, when it has any; their texts make up Clue.
    std::vector<TTextRun> ClueRuns;
};

// How one square of a grid is marked besides its letter.
struct TCellLook {
    int Row = 0; // 1-based
    int Column = 0;
    bool Circled = false;
    std::string Shade; // "#rrggbb", or empty for none
    // Thick lines on the square's sides, which end words in a barred grid.
    bool BarTop = false;
    bool BarRight = false;
    bool BarBottom = false;
    bool BarLeft = false;
};

// Grades by the share of solved entries: at least FiveAtLeast/OutOf of the entries give 5, and
// so on; fewer than ThreeAtLeast/OutOf give 2.
struct TGrading {
    int FiveAtLeast = 9;
    int FourAtLeast = 8;
    int ThreeAtLeast = 7;
    int OutOf = 10;

    int GradeFor(int solved, int entryCount) const;
};

// A board drawn over a picture, with every control placed by hand (pixels relative to the
// board). Crosswords without one get a board drawn from their grid.
struct TPictureBoard {
    struct TButtonPlace {
        int Entry;
        std::string Name; // the control's name
        int Left, Top, Width, Height;
    };
    struct TLetterPlace {
        int Top;
        int Left;
    };
    struct TStripPlace {
        int Entry;
        std::string Name;
        int Left, Top, Width, Height;
        std::vector<int> Separators; // from the near edge
        // Across strips: the word label's name and left offset. Down strips: one label per
        // letter.
        std::string WordLabel;
        int WordLeft = 0;
        std::vector<TLetterPlace> Letters;

        bool Across() const { return !WordLabel.empty(); }
    };

    std::string Picture; // the picture's resource name
    std::string PictureDescription;
    // In the order of the number table.
    std::vector<TButtonPlace> NumberButtons;
    // In creation order, which is the stacking order: each lies above the ones before it.
    std::vector<TStripPlace> Strips;
};

// Everything that makes one crossword: its grid, entries, grading, board and journal. The
// trainer plays any description the same way; the vitamin crossword is one built in.
struct TCrosswordDescription {
    std::string Title; // the crossword window's title
    std::string Author;
    int RowCount = 0;
    int ColumnCount = 0;
    // In order of number, numbered from 1.
    std::vector<TEntryDescription> Entries;
    TGrading Grading;
    // The file name of the crossword's journal in the journal's folder.
    std::string JournalFileName;
    // Whether the journal's record of an attempt tells each question's outcome: for crossword
    // files; the vitamin crossword's record keeps its five result lines.
    bool RecordsQuestions = false;
    std::optional<TPictureBoard> PictureBoard;
    // Marked squares, for crosswords drawn from their grid.
    std::vector<TCellLook> CellLooks;
};

// Throws std::logic_error unless the description's picture board, if any, has for every entry
// exactly one strip and one number button, each strip of the entry's direction, with one cell
// per letter.
void CheckPictureBoard(const TCrosswordDescription& crossword);

// The number of letters of a UTF-8 word.
std::size_t LetterCount(std::string_view word);

// The vitamin crossword, the one the trainer plays when given no file.
const TCrosswordDescription& VitaminCrossword();

// Where the crossword's journal lives: its file name in the journal folder.
std::string JournalPathOf(const TCrosswordDescription& crossword);

} // namespace puzzle
