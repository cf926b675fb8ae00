#pragma once

#include <string>
#include <string_view>

// Windows-1251, the code page of the journal the teacher reads and of older word lists, the same
// on every system: a character it lacks, or a malformed UTF-8 sequence, becomes "?", which no
// answer letter can equal.
namespace text {

// The character of a byte; U+FFFD for 98, the one byte the code page leaves undefined.
char32_t Windows1251Character(unsigned char byte);
// The byte of a character; "?" when the code page lacks it.
char Windows1251Byte(char32_t point);

std::string Utf8ToWindows1251(std::string_view utf8);
// Byte 98 becomes "?".
std::string Windows1251ToUtf8(std::string_view cp1251);

} // namespace text
