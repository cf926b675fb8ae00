#include "maker/core/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace maker {

namespace {

// What one more crossing is worth in squares of the bounding box: a crossing helps the student,
// a compact grid fits the screen and the page; with crossings alone deciding, the search buys
// one more crossing with a third more area.
constexpr int SquaresPerCrossing = 40;

} // namespace

bool TLayoutScore::BetterThan(const TLayoutScore& other) const {
    const auto key = [](const TLayoutScore& score) {
        return std::make_tuple(score.placed, score.crossings * SquaresPerCrossing - score.Area(),
                               score.crossings, -std::max(score.width, score.height));
    };
    return key(*this) > key(other);
}

} // namespace maker
