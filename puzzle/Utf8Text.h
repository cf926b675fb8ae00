#pragma once

#include <string>
#include <string_view>

// The UTF-8 texts of crossword files, letter by letter.
namespace puzzle::utf8 {

// The code points of a UTF-8 text; a malformed sequence gives U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view points);

// Upper case as the answer field makes it, for the letters an answer may hold.
char32_t UpperCase(char32_t point);
// A Latin or Cyrillic letter, either case.
bool IsLetter(char32_t point);

// Control characters would reach window titles and clue boxes; they become blanks.
std::string WithoutControls(std::string_view text);

} // namespace puzzle::utf8
