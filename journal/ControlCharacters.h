#pragma once

#include <string>
#include <string_view>

// Nothing a student types may add a line to the journal or hide one from a terminal: every
// control character in a text written there becomes "?", like a character Windows-1251 lacks.

// C0 controls (line breaks, NUL, TAB, ESC...), DEL, C1 controls and the Unicode line and
// paragraph separators.
bool IsControlCharacter(char32_t c);

// The Windows-1251 text with each control character replaced by "?". Of the controls only C0
// and DEL have a Windows-1251 form; bytes 80-9F are letters and signs there.
std::string WithoutControlCharacters(std::string_view windows1251);
