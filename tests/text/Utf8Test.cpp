// The one UTF-8 decoder every program uses: what it takes and what it refuses.
#include "text/Utf8.h"
#include "text/Letters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case holds one sequence. D0 81 gives 0x10 * 64 + 1 = 0x401, which is Ё; C0 AF would give
// 0x2F, a character that already has a one-byte form, so it is refused as overlong. F4 8F BF BF
// and F4 90 80 80 stand on either side of the upper limit.
TEST(Utf8, TakesWellFormedSequencesOnly) {
    const struct {
        const char* What;
        std::string Bytes;
        std::size_t Length; // 0: refused
        char32_t Point;
    } cases[] = {
        {"ASCII", "A", 1, U'A'},
        {"Cyrillic", "\xD0\x81", 2, U'Ё'},
        {"three bytes", "\xE2\x84\x96", 3, U'№'},
        {"four bytes", "\xF0\x9F\x98\x80", 4, U'\U0001F600'},
        {"the last code point", "\xF4\x8F\xBF\xBF", 4, U'\U0010FFFF'},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
        {"overlong, two bytes (C0 lead)", "\xC0\xAF", 0, 0},
        {"overlong, two bytes (C1 lead)", "\xC1\xBF", 0, 0},
        {"overlong, three bytes", "\xE0\x80\xAF", 0, 0},
        {"overlong, four bytes", "\xF0\x80\x80\xAF", 0, 0},
        {"a surrogate", "\xED\xA0\x80", 0, 0},
        {"a continuation byte alone", "\x80", 0, 0},
        {"cut short", "\xD0", 0, 0},
        {"a lead byte followed by ASCII",
         "\xD0"
         "A",
         0, 0},
        {"F5 and above never lead", "\xF5\x80\x80\x80", 0, 0},
    };
    for (const auto& c : cases) {
        char32_t point = 0;
        EXPECT_EQ(text::DecodeOne(c.Bytes, point), c.Length) << c.What;
        // A refused case has no code point to compare, nor anything to encode back.
        if (c.Length > 0) {
            EXPECT_EQ(point, c.Point) << c.What;
            EXPECT_EQ(text::EncodeUtf8(point), c.Bytes.substr(0, c.Length)) << c.What;
        }
        // The whole text is valid only if its one sequence fills it; refused cases have length 0
        // and no case is empty, so they expect false.
        EXPECT_EQ(text::IsValidUtf8(c.Bytes), c.Length == c.Bytes.size()) << c.What;
    }
}

TEST(Utf8, LenientDecodingMakesEachBadByteAReplacementCharacter) {
    // Decoding goes on at the very next byte: C0 and AF each become U+FFFD, and the good pair D0
    // 81 after them is still read as Ё.
    EXPECT_EQ(text::DecodeUtf8Leniently("A\xC0\xAF\xD0\x81"), U"A\uFFFD\uFFFDЁ");
    EXPECT_EQ(text::DecodeUtf8Leniently("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");
    std::u32string points;
    EXPECT_FALSE(text::DecodeUtf8("A\xC0\xAF", points));
    EXPECT_TRUE(text::DecodeUtf8("Ёж", points));
    // The same string served the failed call before, and nothing of that call's "A" may remain in
    // it.
    EXPECT_EQ(points, U"Ёж");
}

TEST(Letters, UpperCaseAndAlphabetsOfAnswerLetters) {
    // Only Russian and plain Latin letters count here: ä is neither raised nor given an alphabet.
    EXPECT_EQ(text::UpperCase(U"ёжикzä1"), U"ЁЖИКZä1");
    EXPECT_EQ(text::AlphabetOf(U'ё'), text::TAlphabet::Cyrillic);
    EXPECT_EQ(text::AlphabetOf(U'q'), text::TAlphabet::Latin);
    EXPECT_EQ(text::AlphabetOf(U'ä'), text::TAlphabet::None);
    EXPECT_FALSE(text::IsLetter(U'1'));
}

} // namespace
