#include "puzzle/Utf8Text.h"

namespace puzzle::utf8 {

std::u32string Decode(std::string_view text) {
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80       ? 1
                           : lead >> 5 == 6  ? 2
                           : lead >> 4 == 14 ? 3
                           : lead >> 3 == 30 ? 4
                                             : 0;
        char32_t point = length == 1   ? lead
                         : length == 2 ? lead & 0x1F
                         : length == 3 ? lead & 0x0F
                                       : lead & 0x07;
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        points += valid ? point : U'\uFFFD';
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return points;
}

std::string Encode(std::u32string_view points) {
    std::string text;
    for (const char32_t p : points) {
        if (p < 0x80) {
            text += static_cast<char>(p);
        } else if (p < 0x800) {
            text += static_cast<char>(0xC0 | (p >> 6));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else if (p < 0x10000) {
            text += static_cast<char>(0xE0 | (p >> 12));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (p >> 18));
            text += static_cast<char>(0x80 | ((p >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((p >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (p & 0x3F));
        }
    }
    return text;
}

char32_t UpperCase(char32_t p) {
    if ((p >= U'a' && p <= U'z') || (p >= U'а' && p <= U'я')) {
        return p - 0x20;
    }
    if (p == U'ё') {
        return U'Ё';
    }
    return p;
}

bool IsLetter(char32_t p) {
    const char32_t upper = UpperCase(p);
    return (upper >= U'A' && upper <= U'Z') || (upper >= U'А' && upper <= U'Я') || upper == U'Ё';
}

std::string WithoutControls(std::string_view text) {
    std::u32string points = Decode(text);
    for (char32_t& p : points) {
        if (p < 0x20 || (p >= 0x7F && p < 0xA0) || p == 0x2028 || p == 0x2029) {
            p = U' ';
        }
    }
    return Encode(points);
}

} // namespace puzzle::utf8
