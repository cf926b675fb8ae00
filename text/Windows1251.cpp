/*
 * Converts between Windows-1251 and UTF-8 through code points. Bytes below 80 stand for
 * themselves; the others are looked up in one table, which serves both directions, so the two
 * cannot disagree. Utf8ToWindows1251 takes sequences from DecodeOne, and where that fails
 * MalformedLength tells how far to skip.
 */
#include "text/Windows1251.h"

#include "text/Utf8.h"

#include <array>
#include <cstdint>

namespace text {
namespace {

// The characters of the bytes from 80 up.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, //
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, //
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, //
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, //
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, //
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, //
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, //
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, //
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, //
};

// Marks the table's gap at byte 98; both directions test for it and give "?" instead.
constexpr char32_t kUndefined = 0xFFFD;

// The bytes a malformed sequence takes: its lead byte and the continuation bytes after it, as
// many as the lead asks for at most.
std::size_t MalformedLength(std::string_view bytes) {
    // The text must not be empty; the caller asks only while bytes remain.
    const auto lead = static_cast<unsigned char>(bytes.front());
    // For E2 82 41 the lead asks for three bytes, but 41 is no continuation, so the length is 2:
    // one "?" comes out and the letter A survives.
    const std::size_t asked = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < asked && length < bytes.size() &&
           (static_cast<unsigned char>(bytes[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

} // namespace

char32_t Windows1251Character(unsigned char byte) {
    return byte < 0x80 ? byte : kUpperHalf[byte - 0x80];
}

char Windows1251Byte(char32_t point) {
    if (point < 0x80) {
        return static_cast<char>(point);
    }
    // Ж, U+0416, becomes C0 + 6 = C6.
    if (point >= 0x0410 && point <= 0x044F) { // А to я, in order
        return static_cast<char>(0xC0 + (point - 0x0410));
    }
    // The last 64 entries are А to я, already handled above, so searching the first half is
    // enough.
    for (std::size_t i = 0; i < 64; ++i) {
        // Without the second condition U+FFFD would match the gap and come out as byte 98.
        if (kUpperHalf[i] == point && point != kUndefined) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string Utf8ToWindows1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        char32_t point = 0;
        const std::size_t length = DecodeOne(utf8.substr(at), point);
        if (length == 0) {
            out.push_back('?');
            at += MalformedLength(utf8.substr(at));
        } else {
            out.push_back(Windows1251Byte(point));
            at += length;
        }
    }
    return out;
}

std::string Windows1251ToUtf8(std::string_view cp1251) {
    std::string out;
    // A guess that suits Cyrillic, two bytes a letter; № takes three, and the string then grows by
    // itself.
    out.reserve(cp1251.size() * 2);
    for (const char c : cp1251) {
        const char32_t point = Windows1251Character(static_cast<unsigned char>(c));
        if (point == kUndefined) {
            out.push_back('?');
        } else {
            out += EncodeUtf8(point);
        }
    }
    return out;
}

} // namespace text
