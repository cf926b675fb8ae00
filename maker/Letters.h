#pragma once

#include <string>
#include <string_view>

// Answer letters: the Russian alphabet (with Ё) and the Latin one. Answers are held as code
// points so that a grid cell holds one letter whatever its UTF-8 length.
namespace maker {

enum class TAlphabet { Cyrillic, Latin, None };

// Decodes UTF-8; returns false on a malformed sequence (the text is then incomplete).
bool DecodeUtf8(std::string_view utf8, std::u32string& text);
std::string EncodeUtf8(std::u32string_view text);
std::string EncodeUtf8(char32_t letter);

// Whether the bytes are well-formed UTF-8 (no overlong forms or surrogates).
bool IsValidUtf8(std::string_view bytes);

// The alphabet of an answer letter, or None for anything else.
TAlphabet AlphabetOf(char32_t character);

// Upper case of a Russian or Latin letter; any other character is returned unchanged.
char32_t ToUpper(char32_t character);
std::u32string ToUpper(std::u32string_view text);

} // namespace maker
