#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as every program reads and writes it: well-formed sequences only (no overlong forms, no
// surrogates, nothing beyond U+10FFFF).
namespace text {

// The length of the well-formed sequence at the start of `bytes` (1 to 4), with its code point;
// 0 when it is malformed or cut short.
std::size_t DecodeOne(std::string_view bytes, char32_t& point);

// Decodes UTF-8; false on a malformed sequence (the text is then incomplete).
bool DecodeUtf8(std::string_view bytes, std::u32string& points);
// Decodes what it can: each byte of a malformed sequence gives U+FFFD.
std::u32string DecodeUtf8Leniently(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

std::string EncodeUtf8(char32_t point);
std::string EncodeUtf8(std::u32string_view points);

} // namespace text
