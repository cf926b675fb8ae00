/*
 * Writes a laid-out crossword as ipuz text in two steps. The draft first becomes a JSON document;
 * then that document is written out by hand, because the grids and clues are broken into lines in
 * a way the library's own indenting does not offer. Small pieces still go through the library,
 * which takes care of quoting and escaping.
 */
#include "maker/core/IpuzWriter.h"

#include "text/Utf8.h"

#include <nlohmann/json.hpp>

namespace maker {

namespace {

using Json = nlohmann::ordered_json;

// The crossword as the format's document: size, grid of numbers, solution, clues.
Json IpuzDocument(const TCrosswordDraft& draft, const TIpuzDetails& details) {
    // The ordered JSON type keeps keys as they are inserted, so the order of these assignments is
    // the order in the file.
    Json document;
    document["version"] = "http://ipuz.org/v2";
    document["kind"] = Json::array({"http://ipuz.org/crossword#1"});
    document["title"] = details.title;
    if (!details.author.empty()) {
        document["author"] = details.author;
    }
    document["block"] = "#";
    // The same 0 that NumberAt() gives for a letter square where no word starts, so numbers go
    // into the grid unchanged.
    document["empty"] = 0;
    document["dimensions"] = {{"width", draft.Width()}, {"height", draft.Height()}};
    Json puzzle = Json::array();
    Json solution = Json::array();
    for (int row = 0; row < draft.Height(); ++row) {
        Json puzzleRow = Json::array();
        Json solutionRow = Json::array();
        for (int column = 0; column < draft.Width(); ++column) {
            const char32_t letter = draft.LetterAt(row, column);
            // Tested by letter, since the number is 0 both for a block and for an unnumbered
            // letter. A row with a start, a gap and a plain letter becomes [1,"#",0].
            if (letter == 0) {
                puzzleRow.push_back("#");
                solutionRow.push_back("#");
            } else {
                puzzleRow.push_back(draft.NumberAt(row, column));
                solutionRow.push_back(text::EncodeUtf8(letter));
            }
        }
        puzzle.push_back(std::move(puzzleRow));
        solution.push_back(std::move(solutionRow));
    }
    document["puzzle"] = std::move(puzzle);
    document["solution"] = std::move(solution);
    Json across = Json::array();
    Json down = Json::array();
    // Entries come sorted by number within each direction, so both lists need no sorting here.
    for (const TDraftEntry& entry : draft.Entries()) {
        (entry.direction == TDirection::Across ? across : down)
            .push_back(Json::array({entry.number, entry.clue}));
    }
    document["clues"] = {{"Across", std::move(across)}, {"Down", std::move(down)}};
    return document;
}

std::string Compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string WriteIpuz(const TCrosswordDraft& draft, const TIpuzDetails& details) {
    const Json document = IpuzDocument(draft, details);
    // One grid row or one clue to a line, so that the file reads well as text.
    std::string text = "{\n";
    bool firstKey = true;
    for (const auto& [key, value] : document.items()) {
        text += firstKey ? " " : ",\n ";
        firstKey = false;
        text += Compact(Json(key)) + ": ";
        if (key == "puzzle" || key == "solution") {
            text += "[\n";
            for (std::size_t row = 0; row < value.size(); ++row) {
                text += "  " + Compact(value[row]) + (row + 1 < value.size() ? ",\n" : "\n");
            }
            text += " ]";
        } else if (key == "clues") {
            text += "{\n";
            for (const char* direction : {"Across", "Down"}) {
                const Json& list = value[direction];
                text += "  " + Compact(Json(direction)) + ": [";
                for (std::size_t i = 0; i < list.size(); ++i) {
                    text += (i == 0 ? "\n   " : ",\n   ") + Compact(list[i]);
                }
                // A direction without clues closes on the same line, as "Down": [].
                text += list.empty() ? "]" : "\n  ]";
                // The comma follows Across only, as Down is the last key; another direction in the
                // loop would need a different test.
                text += direction[0] == 'A' ? ",\n" : "\n";
            }
            text += " }";
        } else {
            text += Compact(value);
        }
    }
    return text + "\n}\n";
}

} // namespace maker
