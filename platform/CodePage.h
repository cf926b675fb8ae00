#pragma once

#include <string>
#include <string_view>

// Conversion between UTF-8 (sources, the window system) and Windows-1251 (the crossword's
// texts and the journal). A character that Windows-1251 lacks, or a malformed UTF-8 sequence,
// becomes "?", which no answer letter can equal.
namespace platform {

std::string Utf8ToWindows1251(std::string_view utf8);
std::string Windows1251ToUtf8(std::string_view cp1251);

} // namespace platform
