#pragma once

#include <string>
#include <string_view>

// The UTF-8 texts of crossword files as the windows show them.
namespace puzzle::utf8 {

// Control characters would reach window titles and clue boxes; they become blanks.
std::string WithoutControls(std::string_view text);

} // namespace puzzle::utf8
