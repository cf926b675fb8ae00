#pragma once

#include "maker/core/Layout.h"
#include "maker/core/LayoutSearch.h"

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

// The layout of a changed list that keeps what stands: the words of the old layout still in the
// list stay at their places, and the list's other words are placed into it one by one, each at
// its place with most crossings (then the smallest bounding box); those that find none are listed
// as not placed. Nothing when the kept words are no longer connected (a removed word held them
// together) or none is kept.
std::optional<TLayout> KeepLayout(const std::vector<std::u32string>& oldAnswers,
                                  const TLayout& oldLayout,
                                  const std::vector<std::u32string>& answers,
                                  int maxSide = MaxGridSide);

} // namespace maker
