/*
 * Converts between UTF-8 and code points, and sorts letters into alphabets and upper case.
 * Decoding is strict and stops at the first sequence that breaks the rules, while encoding does
 * not check its input. The letter functions know only the basic Latin and Russian ranges and work
 * without any locale.
 */
#include "maker/Letters.h"

namespace maker {

namespace {

// Length of the sequence that starts with this byte, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only begin overlong forms, so
    // all of these fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

bool DecodeUtf8(std::string_view utf8, std::u32string& text) {
    text.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the text is malformed too.
        if (length == 0 || i + length > utf8.size()) {
            return false;
        }
        // The mask strips the length bits: for length 2 it is 0x1F, so the bytes D0 96 give 0x10,
        // then 0x10 << 6 | 0x16 = 0x416, the letter Ж.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Two bytes need no check, because a lead of 0xC2 or more already gives at least 0x80.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        text.push_back(code);
        i += length;
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    std::u32string ignored;
    return DecodeUtf8(bytes, ignored);
}

std::string EncodeUtf8(char32_t letter) {
    std::string out;
    if (letter < 0x80) {
        out.push_back(static_cast<char>(letter));
    } else if (letter < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (letter >> 6)));
        out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
    } else if (letter < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (letter >> 12)));
        out.push_back(static_cast<char>(0x80 | ((letter >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (letter >> 18)));
        out.push_back(static_cast<char>(0x80 | ((letter >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((letter >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (letter & 0x3F)));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t letter : text) {
        out += EncodeUtf8(letter);
    }
    return out;
}

TAlphabet AlphabetOf(char32_t character) {
    if ((character >= U'A' && character <= U'Z') || (character >= U'a' && character <= U'z')) {
        return TAlphabet::Latin;
    }
    // Ё (U+0401) and ё (U+0451) lie outside the run from А (U+0410) to я (U+044F), so they need
    // their own tests here and in ToUpper.
    if ((character >= U'А' && character <= U'я') || character == U'Ё' || character == U'ё') {
        return TAlphabet::Cyrillic;
    }
    return TAlphabet::None;
}

char32_t ToUpper(char32_t character) {
    if (character >= U'a' && character <= U'z') {
        return character - U'a' + U'A';
    }
    if (character >= U'а' && character <= U'я') {
        return character - U'а' + U'А';
    }
    if (character == U'ё') {
        return U'Ё';
    }
    return character;
}

std::u32string ToUpper(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& character : out) {
        character = ToUpper(character);
    }
    return out;
}

} // namespace maker
