/*
 * Holds the pixel layout of the picture board as two constant tables, one for the number buttons
 * and one for the word strips, and checks them against a crossword. Both tables are matched to the
 * puzzle by entry number and not by position, so their order can serve the tab of numbers and the
 * stacking of strips. Code that walks an answer letter by letter indexes the separators and letter
 * places with the letter's position, so it relies on the sizes that CheckAgainst compares.
 */
#include "ui/BoardLayout.h"

#include "puzzle/Crossword.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace board {

const std::vector<TButtonPlace>& NumberButtons() {
    // Built on the first call and kept until the program ends, so references into the table stay
    // valid.
    static const std::vector<TButtonPlace> buttons = {
        {1, "SpeedButton48", 101, 285, 25, 29}, {2, "SpeedButton36", 48, 356, 26, 31},
        {3, "SpeedButton47", 152, 181, 24, 26}, {4, "SpeedButton42", 22, 426, 28, 31},
        {5, "SpeedButton44", 223, 151, 26, 27}, {6, "SpeedButton43", 2, 492, 25, 33},
        {7, "SpeedButton45", 272, 81, 25, 28},  {8, "SpeedButton41", 193, 460, 26, 31},
        {9, "SpeedButton46", 368, 16, 26, 27},  {10, "SpeedButton49", 342, 85, 26, 31},
    };
    return buttons;
}

// clang-format off
const std::vector<TStripPlace>& Strips() {
    static const std::vector<TStripPlace> strips = {
        {10, "Panel5", 367, 85, 128, 33, {25, 50, 76, 99}, "Label3", 7, {}},
        {8, "Panel15", 220, 459, 130, 33, {27, 52, 76, 100}, "Label43", 6, {}},
        {2, "Panel6", 75, 354, 349, 33,
         {25, 50, 76, 99, 123, 147, 174, 197, 221, 245, 267, 292, 318}, "Label146", 3, {}},
        {4, "Panel36", 50, 425, 154, 33, {25, 50, 76, 99, 123}, "Label147", 4, {}},
        {6, "Panel37", 27, 491, 175, 33, {25, 50, 76, 99, 123, 147}, "Label148", 3, {}},
        {3, "Panel38", 152, 210, 23, 178, {38, 72, 108, 143}, nullptr, 0,
         {{7, 2}, {41, 3}, {77, 3}, {113, 2}, {145, 3}}},
        {1, "Panel39", 101, 316, 25, 280, {38, 72, 108, 143, 174, 208, 240}, nullptr, 0,
         {{8, 4}, {41, 3}, {77, 4}, {112, 6}, {145, 2}, {177, 3}, {209, 3}, {245, 2}}},
        {7, "Panel40", 272, 111, 25, 463,
         {38, 72, 108, 143, 174, 208, 240, 274, 309, 345, 385, 420}, nullptr, 0,
         {{7, 5}, {41, 3}, {77, 4}, {113, 3}, {145, 4}, {177, 4}, {209, 4}, {244, 4}, {278, 2},
          {311, 3}, {349, 4}, {389, 3}, {426, 5}}},
        {5, "Panel41", 224, 180, 25, 244, {38, 72, 108, 143, 174, 208}, nullptr, 0,
         {{7, 4}, {41, 3}, {76, 4}, {112, 4}, {145, 2}, {177, 3}, {209, 5}}},
        {9, "Panel42", 368, 45, 25, 530,
         {38, 72, 108, 143, 174, 208, 240, 274, 309, 343, 378, 414, 454, 489}, nullptr, 0,
         {{7, 4}, {41, 5}, {77, 5}, {113, 3}, {145, 5}, {177, 5}, {209, 5}, {244, 4}, {278, 4},
          {311, 4}, {347, 3}, {382, 5}, {417, 4}, {458, 4}, {495, 4}}},
    };
    return strips;
}
// clang-format on

namespace {

// Entry 0 stands for a mismatch of the whole table, where no single entry can be named.
void Require(bool holds, int entry, const char* what) {
    if (!holds) {
        throw std::logic_error("the board and the crossword disagree at entry " +
                               std::to_string(entry) + ": " + what);
    }
}

} // namespace

// Equal sizes together with a match for each entry rule out a spare or doubled row, provided the
// entry numbers are distinct.
void CheckAgainst(const puzzle::TCrossword& crossword) {
    Require(Strips().size() == crossword.Entries().size(), 0, "strip count");
    Require(NumberButtons().size() == crossword.Entries().size(), 0, "button count");
    for (const puzzle::TPuzzleEntry& entry : crossword.Entries()) {
        const int number = entry.Number;
        const auto strip =
            std::find_if(Strips().begin(), Strips().end(),
                         [number](const TStripPlace& s) { return s.entry == number; });
        // Has to come before the checks below, which dereference the iterator.
        Require(strip != Strips().end(), number, "no strip");
        Require(std::any_of(NumberButtons().begin(), NumberButtons().end(),
                            [number](const TButtonPlace& b) { return b.entry == number; }),
                number, "no number button");
        Require(strip->separators.size() + 1 == entry.Cells.size(), number, "separators");
        const bool across = entry.Direction == puzzle::TEntryDirection::edAcross;
        Require(across == (strip->wordLabel != nullptr), number, "direction");
        // Across strips are exempt because their letters are laid out from the separators and
        // their letter table is empty.
        Require(across || strip->letters.size() == entry.Cells.size(), number, "letter labels");
    }
}

} // namespace board
