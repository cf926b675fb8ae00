#pragma once

#include <string>
#include <string_view>

// The letters an answer may hold: the Russian alphabet (with Ё) and the Latin one.
namespace text {

enum class TAlphabet { Cyrillic, Latin, None };

// The alphabet of a letter, or None for anything else.
TAlphabet AlphabetOf(char32_t point);
bool IsLetter(char32_t point);

// Upper case of a Russian or Latin letter, as the answer field makes it; any other character is
// returned unchanged.
char32_t UpperCase(char32_t point);
std::u32string UpperCase(std::u32string_view points);

} // namespace text
