#pragma once

#include <cstdint>
#include <vector>

// A laid-out crossword: where each word stands, which words found no place, and the score by
// which layouts are compared.
namespace maker {

enum class TDirection { Across, Down };

struct TPlacement {
    int word = 0; // index into the answers laid out
    int row = 0;
    int column = 0;
    TDirection direction = TDirection::Across;
};

// Better means: more words placed, then more crossings for less area (a crossing counts as 40
// squares of the bounding box), then more crossings, then a squarer box (it fits a page and a
// screen better).
struct TLayoutScore {
    int placed = 0;
    int crossings = 0; // cells shared by an across and a down word
    int width = 0;
    int height = 0;

    int Area() const { return width * height; }
    bool BetterThan(const TLayoutScore& other) const;
};

struct TLayout {
    // The bounding box starts at row 0, column 0; in the order the words were placed.
    std::vector<TPlacement> placements;
    std::vector<int> unplaced; // ascending word indices
    TLayoutScore score;
};

} // namespace maker
