// The code page's table against the system's own converter (iconv), both ways, for every byte
// and every character.
#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <string>

namespace {

// The whole of `input` through one iconv descriptor; empty when iconv refuses any of it.
std::string Iconv(iconv_t converter, const std::string& input) {
    // The descriptor is shared by all calls, so it is put back to its initial state in case the
    // previous input was refused midway.
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    // Enough for the single characters passed here, at most four bytes in UTF-8; output that did
    // not fit would look like a refusal.
    char buffer[16];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return {};
    }
    // The converter has moved the out pointer past the last byte written, so the length needs no
    // terminator and byte 0 comes back as a one-character string, not as an empty one.
    return std::string(buffer, out);
}

TEST(Windows1251, EveryByteAsIconvReadsIt) {
    const iconv_t toUtf8 = iconv_open("UTF-8", "WINDOWS-1251");
    ASSERT_NE(toUtf8, reinterpret_cast<iconv_t>(-1));
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string system = Iconv(toUtf8, one);
        // Byte 0x98 has no character in this code page: iconv refuses it, and the table must
        // answer with a question mark.
        EXPECT_EQ(text::Windows1251ToUtf8(one), system.empty() ? "?" : system) << byte;
    }
    iconv_close(toUtf8);
}

TEST(Windows1251, EveryCharacterAsIconvWritesIt) {
    const iconv_t fromUtf8 = iconv_open("WINDOWS-1251", "UTF-8");
    ASSERT_NE(fromUtf8, reinterpret_cast<iconv_t>(-1));
    int differing = 0;
    // Stops after ten differences, so that a broken table does not print a failure for over a
    // million characters.
    for (char32_t point = 0; point <= 0x10FFFF && differing < 10; ++point) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (point >= 0xD800 && point <= 0xDFFF) {
            continue;
        }
        const std::string utf8 = text::EncodeUtf8(point);
        const std::string system = Iconv(fromUtf8, utf8);
        const std::string ours = text::Utf8ToWindows1251(utf8);
        if (ours != (system.empty() ? "?" : system)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(point);
            ++differing;
        }
    }
    iconv_close(fromUtf8);
}

} // namespace
