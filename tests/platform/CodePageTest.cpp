#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, ConvertsBothWays) {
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
        EXPECT_EQ(platform::Utf8ToWindows1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(platform::Windows1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(CodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
    // Chinese, an emoji, Greek, then malformed UTF-8: a lone continuation byte and a cut
    // sequence.
    EXPECT_EQ(platform::Utf8ToWindows1251("a中b😀cαd"), "a?b?c?d");
    EXPECT_EQ(platform::Utf8ToWindows1251("x\x80y"), "x?y");
    EXPECT_EQ(platform::Utf8ToWindows1251("Я\xD0"), "\xDF?");
    // Control characters Windows-1251 lacks: C1 controls and the Unicode line and paragraph
    // separators. C0 controls and DEL keep their bytes; the journal replaces them itself.
    EXPECT_EQ(platform::Utf8ToWindows1251("a\u0085b\u009Bc\u2028d\u2029e\u0080"), "a?b?c?d?e?");
    EXPECT_EQ(platform::Utf8ToWindows1251("\r\n\t\x7F"), "\r\n\t\x7F");
    // 0x98 is unassigned in Windows-1251.
    EXPECT_EQ(platform::Windows1251ToUtf8("a\x98z"), "a?z");
}

} // namespace
