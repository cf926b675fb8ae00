/*
 * Converts between UTF-8 bytes and code points. DecodeOne judges one sequence at the start of its
 * input, and both decoding loops advance by the length it returns. They differ at a malformed
 * sequence: DecodeUtf8 gives up, DecodeUtf8Leniently puts in a replacement and goes on. Encoding
 * picks the shortest form by the size of the point and does not check that the point is valid.
 */
#include "text/Utf8.h"

namespace text {

std::size_t DecodeOne(std::string_view bytes, char32_t& point) {
    if (bytes.empty()) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so none of
    // them may lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: for D0 96 the lead leaves 0x10, and 0x10 << 6 |
        // 0x16 is U+0416, Ж.
        point = (point << 6) | (next & 0x3F);
    }
    // The smallest value for the length exposes overlong forms: E0 80 80 decodes to 0, below
    // 0x800. By now point has been written, so callers must go by the returned length.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return 0;
    }
    return length;
}

bool DecodeUtf8(std::string_view bytes, std::u32string& points) {
    points.clear();
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t point = 0;
        const std::size_t length = DecodeOne(bytes.substr(at), point);
        if (length == 0) {
            return false;
        }
        points.push_back(point);
        at += length;
    }
    return true;
}

std::u32string DecodeUtf8Leniently(std::string_view bytes) {
    std::u32string points;
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t point = 0;
        const std::size_t length = DecodeOne(bytes.substr(at), point);
        points.push_back(length == 0 ? U'\uFFFD' : point);
        // One byte is skipped, not the length the lead asked for, so a good sequence right after a
        // broken one is still found and the loop moves on.
        at += length == 0 ? 1 : length;
    }
    return points;
}

bool IsValidUtf8(std::string_view bytes) {
    std::u32string ignored;
    return DecodeUtf8(bytes, ignored);
}

std::string EncodeUtf8(char32_t point) {
    std::string out;
    if (point < 0x80) {
        out.push_back(static_cast<char>(point));
    } else if (point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view points) {
    std::string out;
    for (const char32_t point : points) {
        out += EncodeUtf8(point);
    }
    return out;
}

} // namespace text
