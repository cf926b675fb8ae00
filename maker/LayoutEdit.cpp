/*
 * Checks and builds layouts from given word places, with no search for better ones. OtherPlaces
 * takes one word out, finds the places where it shares a letter with another placed word, and
 * hands each of them, together with the rest, to Arrange. Arrange replays the places on an empty
 * grid and returns a layout only if all of them fit.
 */
#include "maker/LayoutEdit.h"

#include "maker/LayoutGrid.h"

#include <algorithm>
#include <tuple>

namespace maker {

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
        // Starts from the front after every placement, since a word that did not fit yet may cross
        // the one just placed; the input therefore need not list the words in a connected order.
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            const std::u32string& answer = answers[it->word];
            const int row = it->row + offset;
            const int column = it->column + offset;
            const int fit = grid.Fit(answer, row, column, it->direction);
            if (fit < 0) {
                continue;
            }
            grid.Place(answer, row, column, it->direction);
            crossings += fit;
            placed.push_back(TPlacement{it->word, row, column, it->direction});
            // Erasing invalidates the iterators, so the scan ends here and the outer loop begins a
            // new one.
            pending.erase(it);
            progress = true;
            break;
        }
        // A whole pass placed nothing: the words left break a rule of the grid or have no link to
        // the placed ones.
        if (!progress) {
            return std::nullopt;
        }
    }
    TLayout layout;
    std::vector<bool> isPlaced(answers.size(), false);
    // Gives the result the order of the input, not the order in which words went onto the grid.
    for (const TPlacement& original : placements) {
        for (TPlacement placement : placed) {
            if (placement.word == original.word) {
                placement.row -= grid.MinRow();
                placement.column -= grid.MinColumn();
                layout.placements.push_back(placement);
                isPlaced[placement.word] = true;
            }
        }
    }
    for (int word = 0; word < static_cast<int>(answers.size()); ++word) {
        if (!isPlaced[word]) {
            layout.unplaced.push_back(word);
        }
    }
    layout.score =
        TLayoutScore{static_cast<int>(placed.size()), crossings, grid.Width(), grid.Height()};
    return layout;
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
    const std::u32string& letters = answers[word];
    for (const TPlacement& other : others) {
        const std::u32string& crossed = answers[other.word];
        const TDirection direction =
            other.direction == TDirection::Across ? TDirection::Down : TDirection::Across;
        for (int j = 0; j < static_cast<int>(crossed.size()); ++j) {
            for (int i = 0; i < static_cast<int>(letters.size()); ++i) {
                if (letters[i] != crossed[j]) {
                    continue;
                }
                // From the shared square back to the first letter: with other Across at row 3,
                // column 2, j = 4 and i = 1, the word runs Down from row 2, column 6.
                const int row = other.row + (other.direction == TDirection::Down ? j : 0) -
                                (direction == TDirection::Down ? i : 0);
                const int column = other.column + (other.direction == TDirection::Across ? j : 0) -
                                   (direction == TDirection::Across ? i : 0);
                const TPlacement place{word, row, column, direction};
                const bool same = row == current.row && column == current.column &&
                                  direction == current.direction;
                // A place that crosses two words turns up once for each of them.
                const bool known = std::any_of(places.begin(), places.end(), [&](const auto& p) {
                    return p.row == row && p.column == column && p.direction == direction;
                });
                if (!same && !known) {
                    places.push_back(place);
                }
            }
        }
    }
    std::sort(places.begin(), places.end(), [](const TPlacement& a, const TPlacement& b) {
        return std::make_tuple(a.row, a.column, a.direction) <
               std::make_tuple(b.row, b.column, b.direction);
    });
    std::vector<TLayout> layouts;
    // So far only one shared letter is known; Arrange rejects clashes and also places that leave
    // the others split when this word was their only link.
    for (const TPlacement& place : places) {
        std::vector<TPlacement> moved = others;
        moved.push_back(place);
        if (std::optional<TLayout> arranged = Arrange(answers, moved, maxSide)) {
            layouts.push_back(std::move(*arranged));
        }
    }
    return layouts;
}

} // namespace maker
