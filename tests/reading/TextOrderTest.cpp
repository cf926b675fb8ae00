// The packed order key of a text against the alphabetical comparison it stands in for.
#include "reading/TextOrder.h"
#include "tests/support/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(TextOrder, IgnoresCaseAndPutsYoBetweenYeAndZhe) {
    const char* const ordered[] = {"101",    "abc",   "ABD",     "Ежов",   "ёлкин",
                                   "Ёлкина", "Жуков", "жуков а", "Яковлев"};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(reading::CompareText(W(ordered[i]), W(ordered[i + 1])), 0)
            << ordered[i] << " / " << ordered[i + 1];
        EXPECT_GT(reading::CompareText(W(ordered[i + 1]), W(ordered[i])), 0) << ordered[i];
    }
    EXPECT_EQ(reading::CompareText(W("ИВАНОВ"), W("иванов")), 0);
    EXPECT_TRUE(reading::StartsWithIgnoringCase(W("Иванов Иван"), W("иВа")));
    EXPECT_TRUE(reading::StartsWithIgnoringCase(W("Иванов"), ""));
    EXPECT_FALSE(reading::StartsWithIgnoringCase(W("Иванов"), W("Иванова")));
    EXPECT_FALSE(reading::StartsWithIgnoringCase(W("Ёлкин"), W("Ел")));
    // A search finds Ё from Е, as a teacher types it.
    EXPECT_TRUE(reading::StartsWithForSearch(W("Ёлкина Анна"), W("елк")));
    EXPECT_TRUE(reading::StartsWithForSearch(W("елкина"), W("ЁЛ")));
    EXPECT_FALSE(reading::StartsWithForSearch(W("Ёлкина"), W("ж")));
}

// Every text of one and two bytes, in the order of its key: each must come no later than the next
// in the alphabetical order, and equal keys mean equal texts for it.
TEST(TextOrder, TheOrderKeyOfEveryShortTextAgreesWithTheComparison) {
    std::vector<std::string> texts;
    for (int first = 0; first < 256; ++first) {
        texts.emplace_back(1, static_cast<char>(first));
        for (int second = 0; second < 256; ++second) {
            texts.push_back({static_cast<char>(first), static_cast<char>(second)});
        }
    }
    texts.emplace_back();
    std::sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
        return reading::OrderKey(a) < reading::OrderKey(b);
    });
    int disagreements = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        const int order = reading::CompareText(texts[i - 1], texts[i]);
        const bool sameKey = reading::OrderKey(texts[i - 1]) == reading::OrderKey(texts[i]);
        if (order > 0 || (sameKey && order != 0)) {
            ++disagreements;
        }
    }
    EXPECT_EQ(disagreements, 0);
}

// The key holds the first eight letters; what follows is left to the comparison.
TEST(TextOrder, TheOrderKeyTellsTextsApartByTheirFirstEightLetters) {
    const struct {
        const char* Earlier;
        const char* Later;
    } cases[] = {
        {"\xC5\xEB\xEA\xE8\xED\xE0", "\xA8\xEB\xEA\xE8\xED\xE0"}, // Елкина, Ёлкина
        {"\xB8\xEB\xEA\xE0", "\xC6\xE0\xF0\xEE\xE2"},             // ёлка before Жаров
        {"Zeta", "\xE0\xE1\xE2"},                                 // Latin before Cyrillic
        {"abc", "ABCD"},                                          // shorter first, any case
        {"", "a"},
        {"12345678", "12345679"},
    };
    for (const auto& c : cases) {
        EXPECT_LT(reading::OrderKey(c.Earlier), reading::OrderKey(c.Later)) << c.Earlier;
        EXPECT_LT(reading::CompareText(c.Earlier, c.Later), 0) << c.Earlier;
    }
    EXPECT_EQ(reading::OrderKey("ABCDEFGHij"), reading::OrderKey("abcdefghIJKL"));
    EXPECT_EQ(reading::OrderKey("\xC8\xE2\xE0\xED"), reading::OrderKey("\xE8\xc2\xC0\xCD")); // Иван
}

} // namespace
