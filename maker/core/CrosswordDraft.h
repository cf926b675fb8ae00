#pragma once

#include "maker/core/Layout.h"
#include "maker/core/WordList.h"

#include <string>
#include <vector>

namespace maker {

struct TDraftEntry {
    int number = 0;
    TDirection direction = TDirection::Across;
    int row = 0;
    int column = 0;
    std::u32string answer;
    std::string clue;
    int word = 0; // index into the word list laid out
};

// A laid-out crossword with its numbers: a cell gets the next number in reading order (row by
// row, left to right) when an across or a down word starts there; both words share it.
class TCrosswordDraft {
  public:
    TCrosswordDraft() = default;
    TCrosswordDraft(const std::vector<TWordEntry>& words, const TLayout& layout);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0 for a square without a letter.
    char32_t LetterAt(int row, int column) const;
    int NumberAt(int row, int column) const;

    // Across entries by number, then down entries by number.
    const std::vector<TDraftEntry>& Entries() const { return entries_; }
    // The words that found no place, in list order.
    const std::vector<TWordEntry>& Unplaced() const { return unplaced_; }
    const TLayout& Layout() const { return layout_; }

    // A clue changed in the table: the layout stays.
    void SetClue(int word, const std::string& clue);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<char32_t> letters_;
    std::vector<int> numbers_;
    std::vector<TDraftEntry> entries_;
    std::vector<TWordEntry> unplaced_;
    TLayout layout_;
};

} // namespace maker
