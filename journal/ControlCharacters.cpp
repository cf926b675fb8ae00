#include "journal/ControlCharacters.h"

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string WithoutControlCharacters(std::string_view windows1251) {
    std::string text(windows1251);
    for (char& byte : text) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes from 80 up are Cyrillic letters and signs, not the C1 code points.
        if (code < 0x80 && IsControlCharacter(code)) {
            byte = '?';
        }
    }
    return text;
}
