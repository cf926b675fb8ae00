/*
 * Orders layouts by placed words, then crossings, then smaller area and shorter longest side; of
 * two equal layouts neither is better.
 */
#include "maker/Layout.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace maker {

bool TLayoutScore::BetterThan(const TLayoutScore& other) const {
    const auto key = [](const TLayoutScore& score) {
        return std::make_tuple(score.placed, score.crossings, -score.Area(),
                               -std::max(score.width, score.height));
    };
    return key(*this) > key(other);
}

} // namespace maker
