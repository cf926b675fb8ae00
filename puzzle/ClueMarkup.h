#pragma once

#include "puzzle/CrosswordDescription.h"

#include <string>
#include <string_view>
#include <vector>

namespace puzzle {

// A clue as crossword files write it, with the little HTML they allow: <i>/<em>, <b>/<strong>,
// <sub>, <sup> give their style; other tags are dropped, <br> becomes a blank; character
// entities (&quot;, &#233;, &#x2014;) become their characters, control characters blanks. A "<"
// that starts no tag stays text. Neighbouring runs of one style are one run.
std::vector<TTextRun> ReadClueMarkup(std::string_view clue);

// The runs' texts one after another.
std::string PlainText(const std::vector<TTextRun>& runs);

// Whether any run has a style: plain text needs no runs.
bool HasStyle(const std::vector<TTextRun>& runs);

} // namespace puzzle
