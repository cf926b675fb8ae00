// The code page's table against Windows' own conversions, both ways, for every byte and every
// character of the Basic Multilingual Plane: run under Wine, or on Windows.
#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <string>
#include <windows.h>

namespace {

TEST(Windows1251, EveryByteAsWindowsReadsIt) {
    for (int byte = 0; byte < 256; ++byte) {
        if (byte == 0x98) {
            continue; // undefined, and read as "?" (Windows1251ToUtf8)
        }
        const char one = static_cast<char>(byte);
        wchar_t wide = 0;
        ASSERT_EQ(::MultiByteToWideChar(1251, 0, &one, 1, &wide, 1), 1) << byte;
        EXPECT_EQ(text::Windows1251Character(static_cast<unsigned char>(byte)),
                  static_cast<char32_t>(wide))
            << byte;
    }
}

TEST(Windows1251, EveryCharacterAsWindowsWritesIt) {
    int differing = 0;
    for (char32_t point = 0; point <= 0xFFFF && differing < 10; ++point) {
        // Windows writes U+0098, a C1 control, as the undefined byte 98; here it becomes "?" as
        // every other C1 control does, on Windows as elsewhere.
        if ((point >= 0xD800 && point <= 0xDFFF) || point == 0x98) {
            continue;
        }
        const wchar_t wide = static_cast<wchar_t>(point);
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int n = ::WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                            sizeof bytes, "?", &usedDefault);
        const std::string system = n == 1 && !usedDefault ? std::string(1, bytes[0]) : "?";
        if (text::Utf8ToWindows1251(text::EncodeUtf8(point)) != system) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(point);
            ++differing;
        }
    }
}

} // namespace
