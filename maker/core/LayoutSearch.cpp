/*
 * Builds crosswords from a word list in two ways: a search with random restarts that keeps the
 * best-scoring layout, and a single greedy pass. In the search, Run starts each attempt with one
 * word at the centre, and Search then picks a word, places it, calls itself and takes the word
 * back. Unplace undoes the grid, the stack of placed words and the crossing count step by step,
 * whereas the candidate lists are updated on each placement and restored from a copy. Each descent
 * that runs out of places is compared with best_, which lasts across attempts.
 */
#include "maker/core/LayoutSearch.h"

#include "maker/core/LayoutGrid.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <tuple>

namespace maker {

namespace {

// A place where a word may stand and the numbers it is ranked by. Area and side describe the whole
// bounding box after the placement, so they go stale when the crossword grows.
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
    ForEachCrossing(answers, placed, letters, [&](int row, int column, TDirection direction) {
        if (const auto fit = grid.FitWithBox(letters, row, column, direction)) {
            candidates.push_back(
                TCandidate{row, column, direction, fit->crossings, fit->Area(), fit->Side(), 0});
        }
    });
    // A place that crosses two words is found twice.
    const auto where = [](const TCandidate& a) {
        return std::make_tuple(a.row, a.column, a.direction);
    };
    // Sorting brings equal places together, which std::unique needs, and leaves the list in
    // reading order, on which LayOutGreedy relies when it takes the front.
    std::sort(candidates.begin(), candidates.end(),
              [&](const TCandidate& a, const TCandidate& b) { return where(a) < where(b); });
    candidates.erase(
        std::unique(candidates.begin(), candidates.end(),
                    [&](const TCandidate& a, const TCandidate& b) { return where(a) == where(b); }),
        candidates.end());
}

// Depth-first search with a step budget: at each step the word whose best place crosses most
// words (fewest places on a tie) goes to its best places in turn.
class TLayoutSearch {
  public:
    // Answers and options are held by reference and must outlive the search. The clock starts
    // here, so the time limit covers all attempts together.
    TLayoutSearch(const std::vector<std::u32string>& answers, const TLayoutOptions& options)
        : answers_(answers), options_(options), grid_(options.maxSide), rng_(options.seed),
          isPlaced_(answers.size(), false), candidates_(answers.size()),
          start_(std::chrono::steady_clock::now()) {}

    TLayout Run() {
        const int wordCount = static_cast<int>(answers_.size());
        // The empty layout is the score to beat: any layout with one word placed is better, and it
        // is the result if no attempt runs.
        best_ = grid_.LayoutOf({}, wordCount, 0);
        if (wordCount == 0) {
            // Returning here also keeps DefaultAttempts from dividing by zero.
            return best_;
        }
        const int attempts = options_.attempts > 0 ? options_.attempts : DefaultAttempts();
        const int steps = options_.stepsPerAttempt > 0 ? options_.stepsPerAttempt : 2 * wordCount;
        // The longer half of the words that fit the limit may start a layout.
        std::vector<int> byLength;
        for (int word = 0; word < wordCount; ++word) {
            // A word longer than the side limit can never fit, and the starting word is placed
            // without asking Fit first.
            if (static_cast<int>(answers_[word].size()) <= options_.maxSide) {
                byLength.push_back(word);
            }
        }
        if (byLength.empty()) {
            return best_;
        }
        std::stable_sort(byLength.begin(), byLength.end(),
                         [&](int a, int b) { return answers_[a].size() > answers_[b].size(); });
        // Rounded up: 5 words give 3 starters and 1 word gives 1, so Random is never asked for a
        // number below 0.
        const int starters = (static_cast<int>(byLength.size()) + 1) / 2;
        for (int attempt = 0; attempt < attempts && !TimeIsUp(); ++attempt) {
            // The first attempt takes the longest word, later ones a random starter.
            const int first = byLength[attempt == 0 ? 0 : Random(starters)];
            const int length = static_cast<int>(answers_[first].size());
            const TPlacement start{first, grid_.Center(), grid_.Center() - length / 2,
                                   TDirection::Across};
            // Unplace leaves the lists as the last branch had them, so places from the previous
            // attempt must go before a new start.
            for (std::vector<TCandidate>& list : candidates_) {
                list.clear();
            }
            Place(start, 0);
            // One budget for the whole attempt, shared by all branches of the recursion.
            stepsLeft_ = steps;
            Search();
            // Takes back the starting word, so the next attempt finds an empty grid.
            Unplace();
            if (options_.progress) {
                options_.progress(attempt + 1, attempts);
            }
        }
        return best_;
    }

  private:
    int DefaultAttempts() const {
        // Quality levels off after several hundred restarts for a class-sized list; a restart
        // of a longer list costs more, so it gets fewer (40 words: 750, 100 words: 300).
        const int n = static_cast<int>(answers_.size());
        // 5 words would give 6000 and are held to 3000; 2000 words would give 15 and are raised to
        // 20.
        return std::clamp(30000 / n, 20, 3000);
    }

    // `below` must be positive. The standard fixes the output of this engine, so a seed draws the
    // same numbers on every platform, which the standard distributions do not promise.
    int Random(int below) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(below)); }

    // Cancelling works without a time limit too; a limit of zero or less means none.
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

    // The order matters: UpdateCandidates needs the new letters and box on the grid, and the word
    // marked as placed so that it is skipped. crossingsOf_ grows in step with placed_ so that
    // Unplace can subtract the right number.
    void Place(const TPlacement& placement, int crossings) {
        grid_.Place(answers_[placement.word], placement.row, placement.column, placement.direction);
        placed_.push_back(placement);
        isPlaced_[placement.word] = true;
        crossings_ += crossings;
        crossingsOf_.push_back(crossings);
        UpdateCandidates(placement);
    }

    // Keeps every unplaced word's places right after a placement, instead of finding them all
    // again: a place near the new word is checked anew, one elsewhere only against the grown
    // bounding box, and the places that cross the new word are added.
    void UpdateCandidates(const TPlacement& placement) {
        const std::u32string& placedWord = answers_[placement.word];
        const int placedLength = static_cast<int>(placedWord.size());
        const bool placedDown = placement.direction == TDirection::Down;
        // The new word's cells and their neighbours.
        const int nearTop = placement.row - 1;
        // A down word of 3 letters from row 5 fills rows 5 to 7, so rows 4 to 8 are near. A place
        // outside this area neither touches nor crosses the new word.
        const int nearBottom = placement.row + (placedDown ? placedLength : 1);
        const int nearLeft = placement.column - 1;
        const int nearRight = placement.column + (placedDown ? 1 : placedLength);
        for (int word = 0; word < static_cast<int>(answers_.size()); ++word) {
            if (isPlaced_[word]) {
                continue;
            }
            const std::u32string& letters = answers_[word];
            const int length = static_cast<int>(letters.size());
            std::vector<TCandidate>& list = candidates_[word];
            std::size_t kept = 0;
            // Works on a copy while the surviving places are written to the front of the same
            // list; `kept` never passes the place being read.
            for (TCandidate candidate : list) {
                const bool down = candidate.direction == TDirection::Down;
                const int bottom = candidate.row + (down ? length - 1 : 0);
                const int right = candidate.column + (down ? 0 : length - 1);
                if (bottom >= nearTop && candidate.row <= nearBottom && right >= nearLeft &&
                    candidate.column <= nearRight) {
                    // The new word can add a crossing to this place or block it, so the old count
                    // no longer holds.
                    candidate.crossings =
                        grid_.Fit(letters, candidate.row, candidate.column, candidate.direction);
                    if (candidate.crossings < 0) {
                        continue;
                    }
                }
                // Far places go through this too, since the grown box changes their area and side
                // even when their crossings stay.
                if (Measure(candidate, length)) {
                    list[kept++] = candidate;
                }
            }
            list.resize(kept);
            // Only places crossing the new word can be new: added letters and a larger box never
            // make a place fit that clashed before.
            ForEachCrossing(placedWord, placement, letters,
                            [&](int row, int column, TDirection direction) {
                                TCandidate candidate;
                                candidate.row = row;
                                candidate.column = column;
                                candidate.direction = direction;
                                // A place that also crosses an earlier word is in the list
                                // already.
                                const auto begin = list.begin();
                                // Only the kept part is searched, because a place meets the new
                                // word in a single cell and so comes up once here. The iterators
                                // are taken anew on each call, as push_back may move the list.
                                const auto end = begin + static_cast<std::ptrdiff_t>(kept);
                                if (std::any_of(begin, end, [&](const TCandidate& other) {
                                        return other.row == row && other.column == column &&
                                               other.direction == direction;
                                    })) {
                                    return;
                                }
                                candidate.crossings = grid_.Fit(letters, row, column, direction);
                                // Fit has already checked the side limit; Measure is needed here
                                // to fill in area and side.
                                if (candidate.crossings >= 0 && Measure(candidate, length)) {
                                    list.push_back(candidate);
                                }
                            });
        }
    }

    // The bounding box the place would give; false when it would pass the side limit.
    bool Measure(TCandidate& candidate, int length) const {
        const int width =
            grid_.WidthWith(length, candidate.row, candidate.column, candidate.direction);
        const int height =
            grid_.HeightWith(length, candidate.row, candidate.column, candidate.direction);
        candidate.area = width * height;
        candidate.side = std::max(width, height);
        return width <= options_.maxSide && height <= options_.maxSide;
    }

    // Must mirror Place in reverse order. It does not bring back candidates_: Search restores them
    // before its second branch, and Run clears them before a new start.
    void Unplace() {
        const TPlacement placement = placed_.back();
        grid_.Remove(answers_[placement.word], placement.row, placement.column,
                     placement.direction);
        placed_.pop_back();
        isPlaced_[placement.word] = false;
        crossings_ -= crossingsOf_.back();
        crossingsOf_.pop_back();
    }

    // The unplaced word whose best place crosses most words, with fewest places on a tie; -1 when
    // no word has a place.
    int ChooseWord() {
        int chosen = -1;
        std::tuple<int, int, std::uint64_t> chosenKey{};
        for (int word = 0; word < static_cast<int>(answers_.size()); ++word) {
            const std::vector<TCandidate>& candidates = candidates_[word];
            // The list of a placed word is no longer updated and may still hold old places, so
            // isPlaced_ has to be asked as well.
            if (isPlaced_[word] || candidates.empty()) {
                continue;
            }
            int mostCrossings = 0;
            for (const TCandidate& candidate : candidates) {
                mostCrossings = std::max(mostCrossings, candidate.crossings);
            }
            // The largest key wins, so the number of places is negated: (2, -3) beats both (2, -5)
            // and (1, -1). The random last part settles full ties differently from one attempt to
            // the next.
            const std::tuple<int, int, std::uint64_t> key{
                mostCrossings, -static_cast<int>(candidates.size()), rng_()};
            if (chosen < 0 || key > chosenKey) {
                chosen = word;
                chosenKey = key;
            }
        }
        return chosen;
    }

    void Search() {
        // The first descent of a restart always reaches a complete layout: the budget is larger
        // than the number of words, and the clock is only looked at before a second branch.
        if (stepsLeft_ <= 0) {
            return;
        }
        // The call that finds no word left costs a step too. With 10 words and the default 20
        // steps, the first descent takes at most 10 calls and leaves at least 10 for second
        // branches.
        --stepsLeft_;
        const int chosen = ChooseWord();
        if (chosen < 0) {
            // No unplaced word has a place, so this branch is finished even if words are left
            // over. On an equal score the earlier layout stays.
            const TLayout layout =
                grid_.LayoutOf(placed_, static_cast<int>(answers_.size()), crossings_);
            if (layout.score.BetterThan(best_.score)) {
                best_ = layout;
            }
            return;
        }
        // A copy, because the placements below rewrite candidates_ while this list is still in
        // use.
        std::vector<TCandidate> chosenCandidates = candidates_[chosen];
        for (TCandidate& candidate : chosenCandidates) {
            // Drawn before sorting, so that each comparison of the same two places gives the same
            // answer.
            candidate.tieBreak = rng_();
        }
        std::sort(chosenCandidates.begin(), chosenCandidates.end(),
                  [](const TCandidate& a, const TCandidate& b) {
                      // More crossings first, then the smaller box, then the shorter long side:
                      // (-2, 90, 10) comes before (-1, 60, 8).
                      return std::make_tuple(-a.crossings, a.area, a.side, a.tieBreak) <
                             std::make_tuple(-b.crossings, b.area, b.side, b.tieBreak);
                  });
        constexpr std::size_t branches = 2;
        const std::size_t tried = std::min(branches, chosenCandidates.size());
        // The second branch starts from the places as they are here.
        std::vector<std::vector<TCandidate>> before;
        if (tried > 1 && stepsLeft_ > 0) {
            // Copying all lists is costly, so it is done only if a second branch is possible;
            // otherwise `before` stays empty and the loop below stops after one.
            before = candidates_;
        }
        for (std::size_t k = 0; k < tried; ++k) {
            if (k > 0) {
                if (before.empty() || stepsLeft_ <= 0 || TimeIsUp()) {
                    break;
                }
                // The first branch changed the lists for its own placements; Unplace has already
                // put the grid back to match this copy.
                candidates_ = before;
            }
            const TCandidate& candidate = chosenCandidates[k];
            Place(TPlacement{chosen, candidate.row, candidate.column, candidate.direction},
                  candidate.crossings);
            Search();
            // Also reached when the budget ran out deeper down, so each Place is matched and the
            // grid is again as this call found it.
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
    // Where each unplaced word may stand on the grid as it is.
    std::vector<std::vector<TCandidate>> candidates_;
    // The sum of crossingsOf_, kept up to date so that a finished layout is scored without
    // counting cells.
    int crossings_ = 0;
    int stepsLeft_ = 0;
    TLayout best_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace

// Without a time limit or a cancel callback, the result depends only on the answers and the
// options, seed included.
TLayout LayOut(const std::vector<std::u32string>& answers, const TLayoutOptions& options) {
    TLayoutSearch search(answers, options);
    return search.Run();
}

// Goes through the words once, longest first, and draws no random numbers, so equal input gives an
// equal layout.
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
            // If the longest word passes the limit, the grid stays empty and the next word is
            // tried as the start.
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
            // A word without a place at its turn stays unplaced, even if a later word would have
            // given it a crossing.
            continue;
        }
        // The topmost, then leftmost place, not the one with most crossings. The reference holds
        // until FindCandidates refills the list for the next word.
        const TCandidate& first = candidates.front();
        grid.Place(answers[word], first.row, first.column, first.direction);
        placed.push_back(TPlacement{word, first.row, first.column, first.direction});
        crossings += first.crossings;
    }
    return grid.LayoutOf(placed, wordCount, crossings);
}

} // namespace maker
