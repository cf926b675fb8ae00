#pragma once

#include <cstddef>
#include <string>

namespace reading {

// What a journal's bytes turned out to be.
struct TEncodingFound {
    bool ByteOrderMark = false; // a UTF-8 byte order mark at the start, taken away
    std::size_t Utf8Lines = 0;  // lines in UTF-8, turned into Windows-1251
    std::size_t OtherLines = 0; // lines with other bytes above 127, taken as Windows-1251

    // "Windows-1251", "UTF-8", "UTF-8 с BOM", "Windows-1251 и UTF-8"...
    std::string Name() const;
};

// A journal saved by a text editor may be UTF-8 (with or without a byte order mark), while the
// trainer goes on appending Windows-1251: every line from `from` on that is valid UTF-8 with a
// character beyond ASCII is turned into Windows-1251 in place (characters that code page lacks
// become "?", as the trainer writes them), and a byte order mark at the start is removed. A
// Windows-1251 line is practically never valid UTF-8, so each line keeps its meaning.
void MakeWindows1251(std::string& bytes, std::size_t from, TEncodingFound& found);

} // namespace reading
