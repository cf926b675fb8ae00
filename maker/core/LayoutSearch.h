#pragma once

#include "maker/core/Layout.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace maker {

// The largest width and height of a laid-out crossword: what a crossword file may hold.
inline constexpr int MaxGridSide = 40;

struct TLayoutOptions {
    // The same seed and budget give the same layout; another seed gives another variant.
    std::uint64_t seed = 1;
    // Restarts, each from a randomly chosen first word and with random tie-breaks; 0 chooses
    // from the number of words.
    int attempts = 0;
    // Search steps of one restart: about one per word reaches the first complete layout, the
    // rest go into trying the second-best place for the words placed last. 0 chooses.
    int stepsPerAttempt = 0;
    // A cap in wall-clock seconds for slow machines; 0 for none. When it strikes, the result
    // depends on the machine's speed, so tests leave it at 0.
    double timeLimitSeconds = 0;
    int maxSide = MaxGridSide;
    // Asked between restarts and search steps, from the searching thread: true ends the search
    // with the best layout found so far.
    std::function<bool()> cancelled;
    // Told after each restart, from the searching thread: restarts done and in all.
    std::function<void(int done, int total)> progress;
};

// Lays out the answers (upper-cased letters) into one connected crossword and keeps the best
// layout by TLayoutScore over all restarts. Every word after the first crosses a placed word, so
// the crossword is connected; words that found no place are listed in the layout.
TLayout LayOut(const std::vector<std::u32string>& answers, const TLayoutOptions& options);

// The plain greedy layout to compare with: longest word first, each next word at the first
// place found that fits, one pass, no choice and no retry.
TLayout LayOutGreedy(const std::vector<std::u32string>& answers, int maxSide = MaxGridSide);

} // namespace maker
