/*
 * Builds crossword layouts by making each new word cross words already on a grid. LayOut runs
 * repeated randomised attempts: Run puts a starting word in the middle, Search extends it depth
 * first, and the best finished layout is kept. LayOutGreedy makes one fixed pass instead. Both
 * take places from FindCandidates and turn grid coordinates into a TLayout with Snapshot. Within
 * the search, Place and Unplace must pair up so that a branch leaves the grid as it found it.
 */
#include "maker/LayoutSearch.h"

#include "maker/LayoutGrid.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <tuple>

namespace maker {

namespace {

TDirection Perpendicular(TDirection direction) {
    return direction == TDirection::Across ? TDirection::Down : TDirection::Across;
}

// A place for one word in grid coordinates. area and side describe the bounding box the grid would
// have with the word added; tieBreak stays 0 until Search draws it.
struct TCandidate {
    int row = 0;
    int column = 0;
    TDirection direction = TDirection::Across;
    int crossings = 0;
    int area = 0;
    int side = 0;
    std::uint64_t tieBreak = 0;
};

// Every place where the word crosses a placed word and fits, each once; on an empty grid none.
void FindCandidates(const TLayoutGrid& grid, const std::vector<std::u32string>& answers,
                    const std::vector<TPlacement>& placed, int word,
                    std::vector<TCandidate>& candidates) {
    candidates.clear();
    const std::u32string& letters = answers[word];
    const int length = static_cast<int>(letters.size());
    for (const TPlacement& placement : placed) {
        const std::u32string& other = answers[placement.word];
        const TDirection direction = Perpendicular(placement.direction);
        for (int j = 0; j < static_cast<int>(other.size()); ++j) {
            const int r = placement.row + (placement.direction == TDirection::Down ? j : 0);
            const int c = placement.column + (placement.direction == TDirection::Across ? j : 0);
            for (int i = 0; i < length; ++i) {
                if (letters[i] != other[j]) {
                    continue;
                }
                // Steps back from the shared square to the word's first letter: if the square is
                // row 10, column 8 and letters[2] matches there, a Down word starts at row 8,
                // column 8.
                const int row = direction == TDirection::Down ? r - i : r;
                const int column = direction == TDirection::Across ? c - i : c;
                const int crossings = grid.Fit(letters, row, column, direction);
                if (crossings < 0) {
                    continue;
                }
                const int width = grid.WidthWith(length, row, column, direction);
                const int height = grid.HeightWith(length, row, column, direction);
                candidates.push_back(TCandidate{row, column, direction, crossings, width * height,
                                                std::max(width, height), 0});
            }
        }
    }
    // A place that crosses two words is found twice.
    const auto where = [](const TCandidate& a) {
        return std::make_tuple(a.row, a.column, a.direction);
    };
    // std::unique drops only neighbouring equals, so equal places must be brought together first.
    // The order also matters to LayOutGreedy, which takes the front element: the topmost place,
    // then the leftmost.
    std::sort(candidates.begin(), candidates.end(),
              [&](const TCandidate& a, const TCandidate& b) { return where(a) < where(b); });
    candidates.erase(
        std::unique(candidates.begin(), candidates.end(),
                    [&](const TCandidate& a, const TCandidate& b) { return where(a) == where(b); }),
        candidates.end());
}

// Shifts the placements so that the layout starts at 0: with MinRow 48, a word at row 50 lands in
// row 2. With nothing placed, every word is listed as unplaced.
TLayout Snapshot(const TLayoutGrid& grid, const std::vector<TPlacement>& placed, int wordCount,
                 int crossings) {
    TLayout layout;
    std::vector<bool> isPlaced(wordCount, false);
    for (TPlacement placement : placed) {
        placement.row -= grid.MinRow();
        placement.column -= grid.MinColumn();
        layout.placements.push_back(placement);
        isPlaced[placement.word] = true;
    }
    for (int word = 0; word < wordCount; ++word) {
        if (!isPlaced[word]) {
            layout.unplaced.push_back(word);
        }
    }
    layout.score =
        TLayoutScore{static_cast<int>(placed.size()), crossings, grid.Width(), grid.Height()};
    return layout;
}

// Depth-first search with a step budget: at each step the word whose best place crosses most
// words (fewest places on a tie) goes to its best places in turn.
class TLayoutSearch {
  public:
    // Keeps references to answers and options, so both must outlive the search. The time limit
    // counts from here, not from Run.
    TLayoutSearch(const std::vector<std::u32string>& answers, const TLayoutOptions& options)
        : answers_(answers), options_(options), grid_(options.maxSide), rng_(options.seed),
          isPlaced_(answers.size(), false), start_(std::chrono::steady_clock::now()) {}

    TLayout Run() {
        const int wordCount = static_cast<int>(answers_.size());
        best_ = Snapshot(grid_, {}, wordCount, 0);
        if (wordCount == 0) {
            return best_;
        }
        const int attempts = options_.attempts > 0 ? options_.attempts : DefaultAttempts();
        // The first descent needs at most wordCount calls of Search, the last of which finds
        // nothing left to place. For 10 words the default of 20 leaves at least 10 for second
        // branches.
        const int steps = options_.stepsPerAttempt > 0 ? options_.stepsPerAttempt : 2 * wordCount;
        // The longer half of the words that fit the limit may start a layout.
        std::vector<int> byLength;
        for (int word = 0; word < wordCount; ++word) {
            if (static_cast<int>(answers_[word].size()) <= options_.maxSide) {
                byLength.push_back(word);
            }
        }
        if (byLength.empty()) {
            return best_;
        }
        std::stable_sort(byLength.begin(), byLength.end(),
                         [&](int a, int b) { return answers_[a].size() > answers_[b].size(); });
        // Rounds up: 7 usable words give 4 starters and 1 gives 1, so Random does not divide by
        // zero.
        const int starters = (static_cast<int>(byLength.size()) + 1) / 2;
        for (int attempt = 0; attempt < attempts && !TimeIsUp(); ++attempt) {
            const int first = byLength[attempt == 0 ? 0 : Random(starters)];
            const int length = static_cast<int>(answers_[first].size());
            const TPlacement start{first, grid_.Center(), grid_.Center() - length / 2,
                                   TDirection::Across};
            Place(start, 0);
            stepsLeft_ = steps;
            Search();
            // Search has taken back its own placements, so removing the starting word empties the
            // grid for the next attempt.
            Unplace();
            if (options_.progress) {
                options_.progress(attempt + 1, attempts);
            }
        }
        return best_;
    }

  private:
    int DefaultAttempts() const {
        // Quality levels off after a few hundred restarts for a class-sized list; a restart of
        // a longer list costs more, so it gets fewer.
        const int n = static_cast<int>(answers_.size());
        // 30 words get 200 attempts, 2 get 3000 and 400 get the minimum of 20. Run returns earlier
        // for an empty list, so n is not zero.
        return std::clamp(6000 / n, 20, 3000);
    }

    // The standard fixes the output of mt19937_64 but not that of uniform_int_distribution; the
    // plain remainder keeps a seed's result independent of the library. below must be positive.
    int Random(int below) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(below)); }

    // Cancellation is asked first and works without a time limit; a limit of zero or less means
    // none.
    bool TimeIsUp() const {
        if (options_.cancelled && options_.cancelled()) {
            return true;
        }
        if (options_.timeLimitSeconds <= 0) {
            return false;
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start_;
        return spent.count() > options_.timeLimitSeconds;
    }

    // placed_ and crossingsOf_ grow together as stacks; the word's own crossings are kept so that
    // Unplace can subtract exactly that amount.
    void Place(const TPlacement& placement, int crossings) {
        grid_.Place(answers_[placement.word], placement.row, placement.column, placement.direction);
        placed_.push_back(placement);
        isPlaced_[placement.word] = true;
        crossings_ += crossings;
        crossingsOf_.push_back(crossings);
    }

    // Takes back the latest placement, so calls must mirror those of Place in reverse; the
    // placement is copied because pop_back destroys the element.
    void Unplace() {
        const TPlacement placement = placed_.back();
        grid_.Remove(answers_[placement.word], placement.row, placement.column,
                     placement.direction);
        placed_.pop_back();
        isPlaced_[placement.word] = false;
        crossings_ -= crossingsOf_.back();
        crossingsOf_.pop_back();
    }

    void Search() {
        // The first descent of a restart always reaches a complete layout: the budget is larger
        // than the number of words, and the clock is only looked at before a second branch.
        if (stepsLeft_ <= 0) {
            return;
        }
        --stepsLeft_;
        int chosen = -1;
        std::vector<TCandidate> chosenCandidates;
        std::tuple<int, int, std::uint64_t> chosenKey{};
        std::vector<TCandidate> candidates;
        for (int word = 0; word < static_cast<int>(answers_.size()); ++word) {
            if (isPlaced_[word]) {
                continue;
            }
            FindCandidates(grid_, answers_, placed_, word, candidates);
            if (candidates.empty()) {
                continue;
            }
            int mostCrossings = 0;
            for (const TCandidate& candidate : candidates) {
                mostCrossings = std::max(mostCrossings, candidate.crossings);
            }
            // Compared left to right, larger wins: 2 crossings with 5 places (2, -5) beat both (2,
            // -8) and (1, -1); the random number settles full ties.
            const std::tuple<int, int, std::uint64_t> key{
                mostCrossings, -static_cast<int>(candidates.size()), rng_()};
            if (chosen < 0 || key > chosenKey) {
                chosen = word;
                chosenKey = key;
                chosenCandidates.swap(candidates);
            }
        }
        // No remaining word has a place, so this branch is finished even if words are left over.
        // Only such layouts compete with best_, and the strict comparison keeps the earlier of two
        // equals.
        if (chosen < 0) {
            const TLayout layout =
                Snapshot(grid_, placed_, static_cast<int>(answers_.size()), crossings_);
            if (layout.score.BetterThan(best_.score)) {
                best_ = layout;
            }
            return;
        }
        // Drawn before sorting, since a comparator that drew numbers itself would give no
        // consistent order.
        for (TCandidate& candidate : chosenCandidates) {
            candidate.tieBreak = rng_();
        }
        std::sort(chosenCandidates.begin(), chosenCandidates.end(),
                  [](const TCandidate& a, const TCandidate& b) {
                      return std::make_tuple(-a.crossings, a.area, a.side, a.tieBreak) <
                             std::make_tuple(-b.crossings, b.area, b.side, b.tieBreak);
                  });
        // Only the two top places are followed at each step; the second waits until the first and
        // all that follows from it has been searched.
        constexpr std::size_t branches = 2;
        for (std::size_t k = 0; k < std::min(branches, chosenCandidates.size()); ++k) {
            if (k > 0 && (stepsLeft_ <= 0 || TimeIsUp())) {
                break;
            }
            const TCandidate& candidate = chosenCandidates[k];
            Place(TPlacement{chosen, candidate.row, candidate.column, candidate.direction},
                  candidate.crossings);
            Search();
            Unplace();
        }
    }

    const std::vector<std::u32string>& answers_;
    const TLayoutOptions& options_;
    TLayoutGrid grid_;
    std::mt19937_64 rng_;
    std::vector<TPlacement> placed_;
    std::vector<int> crossingsOf_;
    std::vector<bool> isPlaced_;
    int crossings_ = 0;
    // Shared by all Search calls of one attempt and reset by Run before each.
    int stepsLeft_ = 0;
    TLayout best_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

TLayout LayOut(const std::vector<std::u32string>& answers, const TLayoutOptions& options) {
    TLayoutSearch search(answers, options);
    return search.Run();
}

// No randomness and no backtracking: one pass from the longest word to the shortest. A word
// without a place at its turn is not tried again, even if later words would give it one.
TLayout LayOutGreedy(const std::vector<std::u32string>& answers, int maxSide) {
    const int wordCount = static_cast<int>(answers.size());
    std::vector<int> order(wordCount);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return answers[a].size() > answers[b].size(); });
    TLayoutGrid grid(maxSide);
    std::vector<TPlacement> placed;
    int crossings = 0;
    std::vector<TCandidate> candidates;
    for (int word : order) {
        const int length = static_cast<int>(answers[word].size());
        if (grid.IsEmpty()) {
            if (length <= maxSide) {
                placed.push_back(TPlacement{word, grid.Center(), grid.Center() - length / 2,
                                            TDirection::Across});
                grid.Place(answers[word], placed.back().row, placed.back().column,
                           TDirection::Across);
            }
            continue;
        }
        FindCandidates(grid, answers, placed, word, candidates);
        if (candidates.empty()) {
            continue;
        }
        const TCandidate& first = candidates.front();
        grid.Place(answers[word], first.row, first.column, first.direction);
        placed.push_back(TPlacement{word, first.row, first.column, first.direction});
        crossings += first.crossings;
    }
    return Snapshot(grid, placed, wordCount, crossings);
}

} // namespace maker
