/*
 * Turns journal text of mixed encodings into Windows-1251 inside its own buffer, deciding line by
 * line. Each line is first checked as a whole, then either decoded character by character or moved
 * unchanged, and counted on the way. The counts add up in the caller's record, from which the
 * display name of the encoding is built.
 */
#include "reading/TextEncoding.h"

#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace reading {
namespace {

// Whether the line is valid UTF-8 with at least one character beyond ASCII; and whether it
// has any byte beyond ASCII at all.
bool IsUtf8Line(const unsigned char* p, const unsigned char* end, bool& anyHigh) {
    // A pure ASCII line returns false with anyHigh false, so it is copied as it is and counted as
    // neither encoding. A malformed sequence also returns false, but anyHigh is already set by
    // then.
    bool multiByte = false;
    anyHigh = false;
    while (p != end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        anyHigh = true;
        char32_t code = 0;
        const std::size_t length = text::DecodeOne(
            std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)),
            code);
        if (length == 0) {
            return false;
        }
        multiByte = true;
        p += length;
    }
    return multiByte;
}

} // namespace

std::string TEncodingFound::Name() const {
    std::string name;
    if (Utf8Lines > 0 && OtherLines > 0) {
        name = "Windows-1251 и UTF-8";
    } else if (Utf8Lines > 0) {
        name = "UTF-8";
    } else {
        // Also the answer when no line was counted, as in an empty or pure ASCII journal.
        name = "Windows-1251";
    }
    return ByteOrderMark ? name + " с BOM" : name;
}

void MakeWindows1251(std::string& bytes, std::size_t from, TEncodingFound& found) {
    // The mark can only stand at the very start, so a reading that resumes further on does not
    // look for it. It is erased before the data pointer and size are taken, which the erase would
    // make stale.
    if (from == 0 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
        found.ByteOrderMark = true;
    }
    auto* const data = reinterpret_cast<unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    std::size_t read = from;
    // The write position never passes the read position, since each character takes at least one
    // byte and gives exactly one. "Да" shrinks from D0 94 D0 B0 to C4 E0, and later lines move
    // down by two.
    std::size_t write = from;
    while (read < size) {
        std::size_t end = read;
        while (end < size && data[end] != '\r' && data[end] != '\n') {
            ++end;
        }
        bool anyHigh = false;
        if (IsUtf8Line(data + read, data + end, anyHigh)) {
            ++found.Utf8Lines;
            while (read < end) {
                char32_t code = 0;
                // The line was found whole and well-formed: every sequence decodes.
                const std::size_t length = text::DecodeOne(
                    std::string_view(reinterpret_cast<const char*>(data + read), end - read), code);
                data[write++] = static_cast<unsigned char>(text::Windows1251Byte(code));
                read += length;
            }
        } else {
            found.OtherLines += anyHigh ? 1 : 0;
            // Nothing has to move until an earlier line has shrunk. The ranges may overlap, which
            // std::copy allows because the target begins before the source.
            if (write != read) {
                std::copy(data + read, data + end, data + write);
            }
            write += end - read;
            read = end;
        }
        // The line break, as it is.
        while (read < size && (data[read] == '\r' || data[read] == '\n')) {
            data[write++] = data[read++];
        }
    }
    // Cuts off the leftover bytes behind the shortened text.
    bytes.resize(write);
}

} // namespace reading
