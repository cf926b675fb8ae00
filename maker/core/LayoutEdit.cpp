/*
 * Edits a finished crossword: it checks a given set of word positions, lists the other positions
 * of one word, and carries a layout over to a changed answer list. Each layout returned comes from
 * Arrange, which rebuilds the crossword on a fresh TLayoutGrid and lets Fit judge each word, so
 * the results keep one set of rules. Positions come in relative to the old box, are shifted onto
 * the canvas for the work, and are shifted back by LayoutOf. KeepLayout runs Arrange twice, first
 * to test the kept words and last to score the full result.
 */
#include "maker/core/LayoutEdit.h"

#include "maker/core/LayoutGrid.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace maker {

// An empty list of placements gives a layout with nothing placed and a 0 by 0 box, not nullopt.
std::optional<TLayout> Arrange(const std::vector<std::u32string>& answers,
                               const std::vector<TPlacement>& placements, int maxSide) {
    TLayoutGrid grid(maxSide);
    // Room for a word moved up to maxSide squares above or left of the old box.
    const int offset = grid.Center() - maxSide;
    std::vector<TPlacement> pending = placements;
    std::vector<TPlacement> placed;
    int crossings = 0;
    // Connected words can always be placed one by one, each crossing one placed before.
    while (!pending.empty()) {
        bool progress = false;
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            const std::u32string& answer = answers[it->word];
            // With maxSide 10 the canvas is 44 cells wide, its centre 22 and the offset 12, so a
            // word at row -10 lands on row 2 and still has a free cell before it.
            const int row = it->row + offset;
            const int column = it->column + offset;
            const int fit = grid.Fit(answer, row, column, it->direction);
            if (fit < 0) {
                // A misfit may only mean that no word it crosses stands yet, so the word stays
                // pending and is tried again after the next success.
                continue;
            }
            grid.Place(answer, row, column, it->direction);
            // Fit counts cells shared with words already on the grid, so a crossing is added once,
            // by the later of its two words.
            crossings += fit;
            placed.push_back(TPlacement{it->word, row, column, it->direction});
            pending.erase(it);
            progress = true;
            // erase made `it` invalid, so the scan starts over from the front, which also gives
            // the skipped words their next chance.
            break;
        }
        if (!progress) {
            // A whole pass placed nothing, so another would not either: the words left are apart
            // from the rest, clash with it or pass the side limit.
            return std::nullopt;
        }
    }
    // In the order the placements were given.
    std::vector<TPlacement> inOrder;
    for (const TPlacement& original : placements) {
        for (const TPlacement& placement : placed) {
            if (placement.word == original.word) {
                inOrder.push_back(placement);
            }
        }
    }
    return grid.LayoutOf(inOrder, static_cast<int>(answers.size()), crossings);
}

std::vector<TLayout> OtherPlaces(const std::vector<std::u32string>& answers, const TLayout& layout,
                                 int word, int maxSide) {
    std::vector<TPlacement> others;
    TPlacement current;
    for (const TPlacement& placement : layout.placements) {
        if (placement.word == word) {
            current = placement;
        } else {
            others.push_back(placement);
        }
    }
    std::vector<TPlacement> places;
    // Crossings are sought in layout coordinates, so a start can be negative: a down word whose
    // third letter crosses a word in row 0 starts at row -2.
    ForEachCrossing(answers, others, answers[word], [&](int row, int column, TDirection direction) {
        const bool same =
            row == current.row && column == current.column && direction == current.direction;
        // A place that crosses two words is reported twice but must give one layout.
        const bool known = std::any_of(places.begin(), places.end(), [&](const auto& p) {
            return p.row == row && p.column == column && p.direction == direction;
        });
        if (!same && !known) {
            places.push_back(TPlacement{word, row, column, direction});
        }
    });
    std::sort(places.begin(), places.end(), [](const TPlacement& a, const TPlacement& b) {
        return std::make_tuple(a.row, a.column, a.direction) <
               std::make_tuple(b.row, b.column, b.direction);
    });
    std::vector<TLayout> layouts;
    for (const TPlacement& place : places) {
        std::vector<TPlacement> moved = others;
        moved.push_back(place);
        // The whole set is judged, not the moved word alone: if the word held two parts together,
        // only a place that joins them again passes.
        if (std::optional<TLayout> arranged = Arrange(answers, moved, maxSide)) {
            layouts.push_back(std::move(*arranged));
        }
    }
    return layouts;
}

namespace {

// Where the word crosses most placed words (then the smallest box, then the squarest), if it fits
// anywhere.
std::optional<TPlacement> BestPlace(const TLayoutGrid& grid,
                                    const std::vector<std::u32string>& answers,
                                    const std::vector<TPlacement>& placed, int word) {
    const std::u32string& letters = answers[word];
    std::optional<std::tuple<int, int, int, TPlacement>> best; // -crossings, area, side
    ForEachCrossing(answers, placed, letters, [&](int row, int column, TDirection direction) {
        const auto fit = grid.FitWithBox(letters, row, column, direction);
        if (!fit) {
            return;
        }
        // Crossings are negated so that the smallest key is the best: (-2, 60, 10) beats (-1, 48,
        // 8).
        const auto key = std::make_tuple(-fit->crossings, fit->Area(), fit->Side(),
                                         TPlacement{word, row, column, direction});
        // Only the three numbers are compared, as TPlacement has no ordering; the strict
        // comparison keeps the first place found on a tie.
        if (!best || std::tie(std::get<0>(key), std::get<1>(key), std::get<2>(key)) <
                         std::tie(std::get<0>(*best), std::get<1>(*best), std::get<2>(*best))) {
            best = key;
        }
    });
    if (!best) {
        return std::nullopt;
    }
    return std::get<3>(*best);
}

// The kept words on the grid, moved by `offset`, in an order where each word crosses one placed
// before it (which Arrange found to exist).
std::vector<TPlacement> PlaceKept(TLayoutGrid& grid, const std::vector<std::u32string>& answers,
                                  std::vector<TPlacement> pending, int offset) {
    std::vector<TPlacement> placed;
    // Ends only when every word stands, so the same words must have passed Arrange with the same
    // side limit, and the grid must start empty.
    while (!pending.empty()) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            const TPlacement placement{it->word, it->row + offset, it->column + offset,
                                       it->direction};
            const std::u32string& answer = answers[placement.word];
            if (grid.Fit(answer, placement.row, placement.column, placement.direction) >= 0) {
                grid.Place(answer, placement.row, placement.column, placement.direction);
                placed.push_back(placement);
                pending.erase(it);
                break;
            }
        }
    }
    return placed;
}

} // namespace

std::optional<TLayout> KeepLayout(const std::vector<std::u32string>& oldAnswers,
                                  const TLayout& oldLayout,
                                  const std::vector<std::u32string>& answers, int maxSide) {
    // Answers are unique within a list, so a word is found again by its letters.
    std::vector<TPlacement> kept;
    std::vector<bool> isKept(answers.size(), false);
    for (const TPlacement& placement : oldLayout.placements) {
        const auto found = std::find(answers.begin(), answers.end(), oldAnswers[placement.word]);
        if (found != answers.end()) {
            const int word = static_cast<int>(found - answers.begin());
            // The position stays, but the index now refers to the new list.
            kept.push_back(TPlacement{word, placement.row, placement.column, placement.direction});
            isKept[word] = true;
        }
    }
    // Run only as a test, its layout is dropped; it has to come before PlaceKept, which relies on
    // the answer.
    if (kept.empty() || !Arrange(answers, kept, maxSide)) {
        return std::nullopt;
    }
    TLayoutGrid grid(maxSide);
    const int offset = grid.Center() - maxSide;
    std::vector<TPlacement> placed = PlaceKept(grid, answers, kept, offset);
    // Longer words first: they find fewer places.
    std::vector<int> pending;
    for (int word = 0; word < static_cast<int>(answers.size()); ++word) {
        if (!isKept[word]) {
            pending.push_back(word);
        }
    }
    std::stable_sort(pending.begin(), pending.end(),
                     [&](int a, int b) { return answers[a].size() > answers[b].size(); });
    // A word may only cross one placed after it: passes until one places nothing.
    for (bool progress = true; progress;) {
        // A further pass follows only one that shortened `pending`, so the loop ends.
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            const std::optional<TPlacement> place = BestPlace(grid, answers, placed, *it);
            if (!place) {
                ++it;
                continue;
            }
            grid.Place(answers[*it], place->row, place->column, place->direction);
            placed.push_back(*place);
            // The pass goes on with the next word, which can already cross the one just placed.
            it = pending.erase(it);
            progress = true;
        }
    }
    // Arrange adds the same offset itself, so it is taken off first: canvas row 12 with offset 12
    // is row 0 again.
    for (TPlacement& placement : placed) {
        placement.row -= offset;
        placement.column -= offset;
    }
    // Each word in `placed` crosses an earlier one, so Arrange can take them in this order; it
    // recounts the crossings and moves the origin if a new word stands above or left of the old
    // box.
    return Arrange(answers, placed, maxSide);
}

} // namespace maker
