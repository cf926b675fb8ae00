#pragma once

#include "maker/Layout.h"
#include "maker/LayoutSearch.h"

#include <optional>
#include <string>
#include <vector>

namespace maker {

// The layout with the placed words at these places, if together they keep every rule of the
// grid (TLayoutGrid::Fit) and are connected; moved to the origin and scored. Words not among the
// placements stay listed as not placed.
std::optional<TLayout> Arrange(const std::vector<std::u32string>& answers,
                               const std::vector<TPlacement>& placements,
                               int maxSide = MaxGridSide);

// The other places where one placed word may stand while the rest stay where they are, in
// reading order of their first letter; each one a whole layout.
std::vector<TLayout> OtherPlaces(const std::vector<std::u32string>& answers, const TLayout& layout,
                                 int word, int maxSide = MaxGridSide);

} // namespace maker
