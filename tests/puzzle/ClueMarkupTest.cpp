// Clues as crossword files write them: the little HTML they allow becomes styles, never text.
#include "puzzle/ClueMarkup.h"

#include <gtest/gtest.h>

namespace {

using puzzle::TTextRun;
using TShift = TTextRun::TShift;

TTextRun Plain(const char* text) {
    return {text, false, false, TShift::None};
}
TTextRun Italic(const char* text) {
    return {text, true, false, TShift::None};
}

TEST(ClueMarkup, TagsBecomeStylesAndEntitiesCharacters) {
    const struct {
        const char* clue;
        std::vector<TTextRun> runs;
    } cases[] = {
        {"<i>Quantum of Solace</i> star", {Italic("Quantum of Solace"), Plain(" star")}},
        {"&quot;Mad Men&quot; network", {Plain("\"Mad Men\" network")}},
        {"H<sub>2</sub>O", {Plain("H"), {"2", false, false, TShift::Sub}, Plain("O")}},
        {"E = mc<SUP>2</SUP>", {Plain("E = mc"), {"2", false, false, TShift::Super}}},
        {"<b>Bold</b> &amp; <em>em</em>",
         {{"Bold", false, true, TShift::None}, Plain(" & "), Italic("em")}},
        {"<strong><i>both</i></strong>", {{"both", true, true, TShift::None}}},
        // A "<" that starts no tag, and entities that are not known, stay as they are.
        {"a < b and c > d, x <3", {Plain("a < b and c > d, x <3")}},
        {"&unknown; &amp &#0; &#xZZ;", {Plain("&unknown; &amp \uFFFD &#xZZ;")}},
        {"&#233;t&#xE9; &mdash; &laquo;да&raquo;", {Plain("été — «да»")}},
        // Other tags are dropped, their text kept; a line break is a blank.
        {"<script>alert(1)</script>x", {Plain("alert(1)x")}},
        {"<span class=\"a\">Line</span><br/>break<p>", {Plain("Line break ")}},
        {"<i>never closed", {Italic("never closed")}},
        {"</i>stray</b> close", {Plain("stray close")}},
        {"bell\x07 and\ttab", {Plain("bell  and tab")}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(puzzle::ReadClueMarkup(c.clue), c.runs) << c.clue;
    }
}

TEST(ClueMarkup, PlainTextJoinsTheRunsAndStylesAreTold) {
    const std::vector<TTextRun> runs = puzzle::ReadClueMarkup("See <i>1 across</i> &amp; 2");
    EXPECT_EQ(puzzle::PlainText(runs), "See 1 across & 2");
    EXPECT_TRUE(puzzle::HasStyle(runs));
    EXPECT_FALSE(puzzle::HasStyle(puzzle::ReadClueMarkup("&lt;i&gt;shown, not styled&lt;/i&gt;")));
    EXPECT_EQ(puzzle::PlainText(puzzle::ReadClueMarkup("&lt;i&gt;x&lt;/i&gt;")), "<i>x</i>");
}

} // namespace
