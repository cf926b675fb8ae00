// Journals written in UTF-8, wholly or in part, read as the Windows-1251 the trainer writes.
#include "reading/TextEncoding.h"
#include "tests/support/Cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The encoding is settled line by line, not once for the whole file: the journal with a UTF-8
// record followed by a Windows-1251 one comes out as two equal records.
TEST(TextEncoding, Utf8LinesBecomeWindows1251AndAByteOrderMarkGoes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected; // Windows-1251
        const char* name;
    };
    // The blank first line is plain ASCII, the same bytes in both encodings, so it does not turn a
    // UTF-8 journal's name into the mixed one.
    const std::string journal = " \r\n" + W("Тестов Тест Тестович ФА-101") + "\r\n";
    const Case cases[] = {
        {"Windows-1251", journal, journal, "Windows-1251"},
        {"UTF-8", " \r\nТестов Тест Тестович ФА-101\r\n", journal, "UTF-8"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF \r\nТестов Тест Тестович ФА-101\r\n", journal,
         "UTF-8 с BOM"},
        {"a BOM before Windows-1251", "\xEF\xBB\xBF" + journal, journal, "Windows-1251 с BOM"},
        {"Windows-1251 appended to UTF-8", " \r\nТестов Тест Тестович ФА-101\r\n" + journal,
         journal + journal, "Windows-1251 и UTF-8"},
        {"characters Windows-1251 lacks become ?", "Ω ё №\n", "? \xB8 \xB9\n", "UTF-8"},
    };
    for (const Case& c : cases) {
        // The conversion rewrites its argument in place, hence the copy; a fresh result object
        // keeps one case's findings out of the next one's name.
        std::string bytes = c.bytes;
        reading::TEncodingFound found;
        reading::MakeWindows1251(bytes, 0, found);
        EXPECT_EQ(bytes, c.expected) << c.what;
        EXPECT_EQ(found.Name(), c.name) << c.what;
    }
}

} // namespace
