#pragma once

#include "maker/core/Layout.h"

#include <string>
#include <vector>

namespace maker::testing {

// Every rule of a laid-out crossword that a layout breaks, as readable lines; empty when it
// keeps them all: each word placed once or listed once; letters agree at every crossing; no
// cell shared by two words of one direction; two letters side by side belong to one word;
// connected; the box tight, within the side limit, and the score as counted.
std::vector<std::string> BrokenRules(const std::vector<std::u32string>& answers,
                                     const TLayout& layout, int maxSide);

} // namespace maker::testing
