/*
 * Checks a hand-placed picture board against the crossword's entries, counts the letters of UTF-8
 * words, turns a share of solved entries into a grade and finds the journal's path. The board
 * check leans on the letter count: separators and letter labels go by letter, so counting bytes
 * would refuse Cyrillic answers. Nothing here keeps state between calls.
 */
#include "puzzle/CrosswordDescription.h"

#include "platform/JournalPlace.h"

#include <algorithm>
#include <stdexcept>

namespace puzzle {
namespace {

void Require(bool holds, int entry, const char* what) {
    if (!holds) {
        throw std::logic_error("the board and the crossword disagree at entry " +
                               std::to_string(entry) + ": " + what);
    }
}

} // namespace

std::size_t LetterCount(std::string_view word) {
    // Every byte but the continuation bytes of UTF-8 starts a letter.
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void CheckPictureBoard(const TCrosswordDescription& crossword) {
    if (!crossword.PictureBoard) {
        return;
    }
    const TPictureBoard& board = *crossword.PictureBoard;
    // Equal totals, together with the searches below, leave exactly one strip and one button per
    // entry as long as entry numbers are distinct. Entry 0 in the message stands for the whole
    // board.
    Require(board.Strips.size() == crossword.Entries.size(), 0, "strip count");
    Require(board.NumberButtons.size() == crossword.Entries.size(), 0, "button count");
    for (const TEntryDescription& entry : crossword.Entries) {
        const int number = entry.Number;
        const auto strip = std::find_if(
            board.Strips.begin(), board.Strips.end(),
            [number](const TPictureBoard::TStripPlace& s) { return s.Entry == number; });
        Require(strip != board.Strips.end(), number, "no strip");
        Require(std::any_of(
                    board.NumberButtons.begin(), board.NumberButtons.end(),
                    [number](const TPictureBoard::TButtonPlace& b) { return b.Entry == number; }),
                number, "no number button");
        const std::size_t letters = LetterCount(entry.Answer);
        // Separators stand between letters, so 7 letters need 6. Adding 1 on this side keeps an
        // empty answer from wrapping the unsigned count.
        Require(strip->Separators.size() + 1 == letters, number, "separators");
        const bool across = entry.Direction == TEntryDirection::edAcross;
        Require(across == strip->Across(), number, "direction");
        Require(across || strip->Letters.size() == letters, number, "letter labels");
    }
}

int TGrading::GradeFor(int solved, int entryCount) const {
    // On the number, never on a text ("10" sorts before "9"); shares compared without division.
    const auto reaches = [&](int atLeast) { return solved * OutOf >= atLeast * entryCount; };
    // Tried from the highest grade down, so the first mark reached decides. With the default marks
    // 9 of 11 gives 4: 90 is below 99 but not below 88.
    if (reaches(FiveAtLeast)) {
        return 5;
    }
    if (reaches(FourAtLeast)) {
        return 4;
    }
    if (reaches(ThreeAtLeast)) {
        return 3;
    }
    return 2;
}

std::string JournalPathOf(const TCrosswordDescription& crossword) {
    return platform::JournalPathFor(crossword.JournalFileName);
}

} // namespace puzzle
