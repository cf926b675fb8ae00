/*
 * Turns a crossword draft into the text of an ipuz file. One walk over the squares fills two grids
 * of equal shape, the numbered puzzle and the solution letters, and a second walk over the entries
 * splits the clues by direction. ordered_json writes the keys in the order they are set here.
 */
#include "maker/IpuzWriter.h"

#include "maker/Letters.h"

#include <nlohmann/json.hpp>

namespace maker {

std::string WriteIpuz(const TCrosswordDraft& draft, const TIpuzDetails& details) {
    using Json = nlohmann::ordered_json;
    Json document;
    document["version"] = "http://ipuz.org/v2";
    document["kind"] = Json::array({"http://ipuz.org/crossword#1"});
    document["title"] = details.title;
    if (!details.author.empty()) {
        document["author"] = details.author;
    }
    // Declares the marks used in the grids below: "#" for a block and 0 for a white square without
    // a number.
    document["block"] = "#";
    document["empty"] = 0;
    document["dimensions"] = {{"width", draft.Width()}, {"height", draft.Height()}};
    Json puzzle = Json::array();
    Json solution = Json::array();
    for (int row = 0; row < draft.Height(); ++row) {
        Json puzzleRow = Json::array();
        Json solutionRow = Json::array();
        for (int column = 0; column < draft.Width(); ++column) {
            // Letter 0 means a block, which is written to both grids so that their rows keep the
            // same length.
            const char32_t letter = draft.LetterAt(row, column);
            if (letter == 0) {
                puzzleRow.push_back("#");
                solutionRow.push_back("#");
            } else {
                puzzleRow.push_back(draft.NumberAt(row, column));
                solutionRow.push_back(EncodeUtf8(letter));
            }
        }
        puzzle.push_back(std::move(puzzleRow));
        solution.push_back(std::move(solutionRow));
    }
    document["puzzle"] = std::move(puzzle);
    document["solution"] = std::move(solution);
    Json across = Json::array();
    Json down = Json::array();
    for (const TDraftEntry& entry : draft.Entries()) {
        (entry.direction == TDirection::Across ? across : down)
            .push_back(Json::array({entry.number, entry.clue}));
    }
    document["clues"] = {{"Across", std::move(across)}, {"Down", std::move(down)}};
    // Cyrillic stays readable in the file; a malformed sequence cannot occur (texts were decoded).
    return document.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace maker
