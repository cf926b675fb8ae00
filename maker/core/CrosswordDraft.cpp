/*
 * Turns a word list and a layout into a grid that can be read by square, with numbers and sorted
 * entries. The constructor does nearly all the work: it writes the letters, marks and numbers the
 * starting squares, and only then builds the entries, which look their numbers up. Afterwards only
 * clues can change.
 */
#include "maker/core/CrosswordDraft.h"

#include <algorithm>
#include <tuple>

namespace maker {

TCrosswordDraft::TCrosswordDraft(const std::vector<TWordEntry>& words, const TLayout& layout)
    : width_(layout.score.width), height_(layout.score.height),
      letters_(static_cast<std::size_t>(width_ * height_), 0),
      numbers_(static_cast<std::size_t>(width_ * height_), 0), layout_(layout) {
    // Each placement must lie inside the score's width and height, as the index is not checked. At
    // a crossing the later word writes the square again.
    for (const TPlacement& placement : layout.placements) {
        const std::u32string& answer = words[placement.word].answer;
        for (std::size_t i = 0; i < answer.size(); ++i) {
            const int row = placement.row + (placement.direction == TDirection::Down ? int(i) : 0);
            const int column =
                placement.column + (placement.direction == TDirection::Across ? int(i) : 0);
            letters_[row * width_ + column] = answer[i];
        }
        numbers_[placement.row * width_ + placement.column] = -1; // a start, numbered below
    }
    // Storage is row by row, so one pass numbers in reading order. Two words starting on one
    // square left a single mark and share its number.
    int next = 0;
    for (int& number : numbers_) {
        if (number != 0) {
            number = ++next;
        }
    }
    for (const TPlacement& placement : layout.placements) {
        const TWordEntry& word = words[placement.word];
        entries_.push_back(TDraftEntry{NumberAt(placement.row, placement.column),
                                       placement.direction, placement.row, placement.column,
                                       word.answer, word.clue, placement.word});
    }
    std::sort(entries_.begin(), entries_.end(), [](const TDraftEntry& a, const TDraftEntry& b) {
        return std::make_tuple(a.direction, a.number) < std::make_tuple(b.direction, b.number);
    });
    for (int word : layout.unplaced) {
        unplaced_.push_back(words[word]);
    }
}

void TCrosswordDraft::SetClue(int word, const std::string& clue) {
    for (TDraftEntry& entry : entries_) {
        // Matches the word list index, not the position in entries_; for an unplaced word nothing
        // changes.
        if (entry.word == word) {
            entry.clue = clue;
        }
    }
}

char32_t TCrosswordDraft::LetterAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= height_ || column >= width_) {
        return 0;
    }
    return letters_[row * width_ + column];
}

int TCrosswordDraft::NumberAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= height_ || column >= width_) {
        return 0;
    }
    return numbers_[row * width_ + column];
}

} // namespace maker
