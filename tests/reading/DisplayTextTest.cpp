// Journal bytes as the viewer's table shows them.
#include "reading/DisplayText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisplayText, ShowsLettersAndMakesControlBytesVisible) {
    const std::u16string text =
        reading::DisplayText(std::string("\xD2\xE5\xF1\xF2 \xA8\xB8\x00\t\x98\x7F!", 12));
    EXPECT_EQ(text, u"Тест Ёё\u2400\u2409\uFFFD\u2421!");
}

} // namespace
