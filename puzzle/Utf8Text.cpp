/*
 * Blanks control characters and the two Unicode separators after decoding, since bytes 0x80 to
 * 0x9F also occur inside ordinary UTF-8 letters.
 */
#include "puzzle/Utf8Text.h"

#include "text/Utf8.h"

namespace puzzle::utf8 {

std::string WithoutControls(std::string_view text) {
    std::u32string points = text::DecodeUtf8Leniently(text);
    for (char32_t& p : points) {
        if (p < 0x20 || (p >= 0x7F && p < 0xA0) || p == 0x2028 || p == 0x2029) {
            p = U' ';
        }
    }
    return text::EncodeUtf8(points);
}

} // namespace puzzle::utf8
