#include "text/Windows1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1251, ConvertsBothWays) {
    struct Case {
        const char* utf8;
        std::string cp1251;
    };
    const Case cases[] = {
        {"", ""},
        {"Group 101", "Group 101"},
        {"Тестов", "\xD2\xE5\xF1\xF2\xEE\xE2"},
        {"АЯаяЁё№", "\xC0\xDF\xE0\xFF\xA8\xB8\xB9"},
        {"ЭРГОКАЛЬЦИФЕРОЛ", "\xDD\xD0\xC3\xCE\xCA\xC0\xCB\xDC\xD6\xC8\xD4\xC5\xD0\xCE\xCB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::Utf8ToWindows1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(text::Windows1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Windows1251, CharactersTheCodePageLacksBecomeQuestionMarks) {
    // Chinese, an emoji, Greek, then malformed UTF-8: a lone continuation byte and a cut
    // sequence.
    EXPECT_EQ(text::Utf8ToWindows1251("a中b😀cαd"), "a?b?c?d");
    EXPECT_EQ(text::Utf8ToWindows1251("x\x80y"), "x?y");
    EXPECT_EQ(text::Utf8ToWindows1251("Я\xD0"), "\xDF?");
    // Control characters Windows-1251 lacks: C1 controls and the Unicode line and paragraph
    // separators. C0 controls and DEL keep their bytes; the journal replaces them itself.
    EXPECT_EQ(text::Utf8ToWindows1251("a\u0085b\u009Bc\u2028d\u2029e\u0080f\u0098"),
              "a?b?c?d?e?f?");
    EXPECT_EQ(text::Utf8ToWindows1251("\r\n\t\x7F"), "\r\n\t\x7F");
    // 0x98 is unassigned in Windows-1251.
    EXPECT_EQ(text::Windows1251ToUtf8("a\x98z"), "a?z");
}

TEST(Windows1251, MalformedUtf8BecomesOneQuestionMarkPerSequence) {
    struct Case {
        const char* utf8;
        const char* cp1251;
    };
    const Case cases[] = {
        {"\xC0\x80z", "?z"},         // overlong NUL
        {"\xE0\x80\x80z", "?z"},     // overlong in three bytes
        {"\xED\xA0\x80z", "?z"},     // a surrogate
        {"\xF4\x90\x80\x80z", "?z"}, // beyond U+10FFFF
        {"\xC3(z", "?(z"},           // a lead without its continuation
        {"\xE2\x82z", "?z"},         // cut short before an ASCII letter
        {"\xFF\xFEz", "??z"},        // bytes UTF-8 never has
        {"\x80\x80\x80z", "???z"},   // lone continuation bytes, each its own
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::Utf8ToWindows1251(c.utf8), c.cp1251) << c.cp1251;
    }
}

TEST(Windows1251, EveryByteButTheUndefinedOneComesBackWhole) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        const std::string utf8 = text::Windows1251ToUtf8(one);
        if (byte == 0x98) {
            EXPECT_EQ(utf8, "?");
            continue;
        }
        EXPECT_EQ(text::Utf8ToWindows1251(utf8), one) << byte;
        EXPECT_EQ(
            text::Windows1251Byte(text::Windows1251Character(static_cast<unsigned char>(byte))),
            one[0])
            << byte;
    }
}

} // namespace
