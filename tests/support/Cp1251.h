#pragma once

#include "text/Windows1251.h"

#include <string>

// Test texts are written in UTF-8 and compared in Windows-1251.
inline std::string W(const char* utf8) {
    return text::Utf8ToWindows1251(utf8);
}
