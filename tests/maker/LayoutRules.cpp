/*
 * Checks a layout independently of the search that made it, by writing its words into a map of
 * cells and reading the rules off that map. The first pass counts how often each word is used, the
 * second fills the cells and measures the box, and the later ones look at neighbouring cells,
 * connectivity and the score. Broken rules are collected as text and checking goes on, so one call
 * can report several.
 */
#include "LayoutRules.h"

#include <map>
#include <set>
#include <utility>

namespace maker::testing {

namespace {

// One letter cell with the words running through it, at most one per direction. A letter of 0
// means nothing has been written yet, and -1 means no word in that direction.
struct TCellUse {
    char32_t letter = 0;
    int across = -1; // word index
    int down = -1;
};

} // namespace

std::vector<std::string> BrokenRules(const std::vector<std::u32string>& answers,
                                     const TLayout& layout, int maxSide) {
    std::vector<std::string> broken;
    const auto fail = [&](const std::string& text) { broken.push_back(text); };

    std::vector<int> seen(answers.size(), 0);
    for (const TPlacement& placement : layout.placements) {
        // A placement adds 1 and a listing adds 100, so only 1 and 100 are right: 0 is a forgotten
        // word, 2 one placed twice, 101 one both placed and listed. The at() call throws on an
        // index outside the list.
        ++seen.at(placement.word);
    }
    for (int word : layout.unplaced) {
        seen.at(word) += 100;
    }
    for (std::size_t word = 0; word < answers.size(); ++word) {
        if (seen[word] != 1 && seen[word] != 100) {
            fail("word " + std::to_string(word) + " placed/listed wrongly");
        }
    }

    std::map<std::pair<int, int>, TCellUse> cells;
    int maxRow = -1;
    int maxColumn = -1;
    // Starts far above the expected coordinates so that the first cell replaces it, just as -1
    // does for the maxima.
    int minRow = 1 << 20;
    int minColumn = 1 << 20;
    for (const TPlacement& placement : layout.placements) {
        const std::u32string& answer = answers[placement.word];
        for (int i = 0; i < static_cast<int>(answer.size()); ++i) {
            const int row = placement.row + (placement.direction == TDirection::Down ? i : 0);
            const int column =
                placement.column + (placement.direction == TDirection::Across ? i : 0);
            minRow = std::min(minRow, row);
            minColumn = std::min(minColumn, column);
            maxRow = std::max(maxRow, row);
            maxColumn = std::max(maxColumn, column);
            TCellUse& cell = cells[{row, column}];
            if (cell.letter != 0 && cell.letter != answer[i]) {
                fail("letters disagree at " + std::to_string(row) + "," + std::to_string(column));
            }
            cell.letter = answer[i];
            // A crossing fills both slots of a cell; finding the slot for this direction already
            // taken means that two parallel words overlap.
            int& owner = placement.direction == TDirection::Across ? cell.across : cell.down;
            if (owner >= 0) {
                fail("two words of one direction share " + std::to_string(row) + "," +
                     std::to_string(column));
            }
            owner = placement.word;
        }
    }

    int crossings = 0;
    for (const auto& [where, cell] : cells) {
        if (cell.across >= 0 && cell.down >= 0) {
            ++crossings;
        }
        // Looking only right and below meets each neighbouring pair once. Two letters of one
        // across word carry the same index and pass; two down words side by side have -1 here, and
        // two across words end to end have different indexes, so both fail.
        const auto right = cells.find({where.first, where.second + 1});
        if (right != cells.end() && (cell.across < 0 || right->second.across != cell.across)) {
            fail("letters side by side outside one across word at " + std::to_string(where.first) +
                 "," + std::to_string(where.second));
        }
        const auto below = cells.find({where.first + 1, where.second});
        if (below != cells.end() && (cell.down < 0 || below->second.down != cell.down)) {
            fail("letters one above the other outside one down word at " +
                 std::to_string(where.first) + "," + std::to_string(where.second));
        }
    }

    // Connected: words linked through shared cells.
    if (!layout.placements.empty()) {
        std::map<int, std::set<int>> links;
        for (const auto& [where, cell] : cells) {
            if (cell.across >= 0 && cell.down >= 0) {
                links[cell.across].insert(cell.down);
                links[cell.down].insert(cell.across);
            }
        }
        std::set<int> reached{layout.placements.front().word};
        std::vector<int> queue{layout.placements.front().word};
        // Starts from the first placed word and follows crossings until no new word turns up. The
        // insert reports whether a word is new, which keeps cycles of crossing words from looping
        // forever.
        while (!queue.empty()) {
            const int word = queue.back();
            queue.pop_back();
            for (int next : links[word]) {
                if (reached.insert(next).second) {
                    queue.push_back(next);
                }
            }
        }
        if (reached.size() != layout.placements.size()) {
            fail("not connected: " + std::to_string(reached.size()) + " of " +
                 std::to_string(layout.placements.size()) + " words reachable");
        }
        if (minRow != 0 || minColumn != 0 || maxRow + 1 != layout.score.height ||
            maxColumn + 1 != layout.score.width) {
            fail("bounding box not tight or not at the origin");
        }
        if (layout.score.width > maxSide || layout.score.height > maxSide) {
            fail("larger than the side limit");
        }
    }
    // Checked for an empty layout too, which must then score zero crossings and zero placed words.
    if (layout.score.crossings != crossings) {
        fail("score counts " + std::to_string(layout.score.crossings) + " crossings, grid has " +
             std::to_string(crossings));
    }
    if (layout.score.placed != static_cast<int>(layout.placements.size())) {
        fail("score's placed count is wrong");
    }
    return broken;
}

} // namespace maker::testing
