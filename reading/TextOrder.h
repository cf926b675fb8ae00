#pragma once

#include <cstdint>
#include <string_view>

// Alphabetical order of Windows-1251 journal texts as a teacher expects it: case is ignored, Ё
// stands between Е and Ж, Cyrillic after Latin.
namespace reading {

// Negative, zero or positive, as a comes before, with or after b.
int CompareText(std::string_view a, std::string_view b);

// The first eight letters of a text packed into one number, so that a smaller number means a text
// CompareText puts first; equal numbers leave the rest of the texts to compare.
std::uint64_t OrderKey(std::string_view text);

// Whether text begins with prefix, ignoring case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// A byte as a search sees it: lower case, and Ё as Е, since a teacher types "елк" for "Ёлкина".
unsigned char SearchFolded(char c);
// Whether text begins with prefix as a search sees them.
bool StartsWithForSearch(std::string_view text, std::string_view prefix);

} // namespace reading
