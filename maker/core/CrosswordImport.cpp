/*
 * Turns a crossword description into the word list and layout that the maker edits. The first pass
 * copies the words and finds the rectangle they cover; the second shifts the placements to start
 * at row 0 and column 0 and counts the crossings for the score.
 */
#include "maker/core/CrosswordImport.h"

#include "text/Utf8.h"

#include <algorithm>
#include <climits>
#include <map>

namespace maker {

TImportedCrossword ImportCrossword(const puzzle::TCrosswordDescription& crossword) {
    TImportedCrossword imported;
    imported.title = crossword.Title;
    imported.author = crossword.Author;
    int top = INT_MAX, left = INT_MAX, bottom = 0, right = 0;
    for (const puzzle::TEntryDescription& entry : crossword.Entries) {
        TWordEntry word;
        // Taken before the word is added, so line - 1 is its index in words, which the placement
        // below uses.
        word.line = static_cast<int>(imported.words.size()) + 1;
        text::DecodeUtf8(entry.Answer, word.answer);
        word.clue = entry.Clue;
        const bool across = entry.Direction == puzzle::TEntryDirection::edAcross;
        const int length = static_cast<int>(word.answer.size());
        top = std::min(top, entry.FirstRow);
        left = std::min(left, entry.FirstColumn);
        bottom = std::max(bottom, entry.FirstRow + (across ? 0 : length - 1));
        // An across word of 5 letters from column 2 ends at column 2 + 5 - 1 = 6. If it alone sets
        // the sides, the width is 6 - 2 + 1 = 5.
        right = std::max(right, entry.FirstColumn + (across ? length - 1 : 0));
        imported.layout.placements.push_back(
            TPlacement{word.line - 1, entry.FirstRow, entry.FirstColumn,
                       across ? TDirection::Across : TDirection::Down});
        imported.words.push_back(std::move(word));
    }
    // Without words top and left still hold INT_MAX, so the score keeps its defaults.
    if (imported.words.empty()) {
        return imported;
    }
    // Squares used across and down are the crossings.
    std::map<std::pair<int, int>, int> uses;
    for (TPlacement& placement : imported.layout.placements) {
        placement.row -= top;
        placement.column -= left;
        const std::size_t length = imported.words[placement.word].answer.size();
        for (std::size_t i = 0; i < length; ++i) {
            const bool across = placement.direction == TDirection::Across;
            ++uses[{placement.row + (across ? 0 : static_cast<int>(i)),
                    placement.column + (across ? static_cast<int>(i) : 0)}];
        }
    }
    TLayoutScore& score = imported.layout.score;
    score.placed = static_cast<int>(imported.words.size());
    // Counts squares, not uses: a square shared by two words is one crossing.
    score.crossings = static_cast<int>(
        std::count_if(uses.begin(), uses.end(), [](const auto& use) { return use.second > 1; }));
    score.width = right - left + 1;
    score.height = bottom - top + 1;
    return imported;
}

} // namespace maker
