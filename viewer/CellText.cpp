/*
 * Writes cell texts as UTF-8 at the end of a caller's string, leaving what is already there.
 * Journal bytes go through a table built once, from each Windows-1251 byte to its UTF-8; dates and
 * clock times are put together from zero-padded numbers.
 */
#include "viewer/CellText.h"

#include "reading/DisplayText.h"
#include "text/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace viewer {
namespace {

// The UTF-8 of each Windows-1251 byte as the screen shows it (reading::DisplayText).
struct TDisplayBytes {
    std::array<std::array<char, 4>, 256> Bytes{};
    std::array<unsigned char, 256> Size{};

    TDisplayBytes() {
        for (int byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            // Each byte becomes exactly one UTF-16 unit, which takes at most three bytes in UTF-8.
            const char16_t unit = reading::DisplayText(std::string_view(&c, 1)).front();
            const std::string utf8 = text::EncodeUtf8(unit);
            std::copy(utf8.begin(), utf8.end(), Bytes[static_cast<std::size_t>(byte)].begin());
            Size[static_cast<std::size_t>(byte)] = static_cast<unsigned char>(utf8.size());
        }
    }
};

} // namespace

// The bytes must not be a view into `out`, since resizing may move its memory.
void AppendScreen(std::string_view bytes, int longestText, std::string& out) {
    static const TDisplayBytes display;
    const auto longest = static_cast<std::size_t>(longestText);
    // One byte is one character here, so a cut never splits one. At a limit of 400, a text of 401
    // bytes gives 400 characters and the mark.
    const bool cut = bytes.size() > longest;
    const std::string_view shown = cut ? bytes.substr(0, longest) : bytes;
    // Written in place: at most three bytes of UTF-8 for each byte of the journal.
    const std::size_t start = out.size();
    out.resize(start + 3 * shown.size());
    char* to = out.data() + start;
    for (const char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        const auto& utf8 = display.Bytes[byte];
        // Three bytes are copied whatever the size, which spares a loop; the next character
        // overwrites the surplus and the last resize trims it.
        to[0] = utf8[0];
        to[1] = utf8[1];
        to[2] = utf8[2];
        to += display.Size[byte];
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    if (cut) {
        out += "\u2026";
    }
}

QString ScreenText(std::string_view bytes, int longest) {
    std::string text;
    AppendScreen(bytes, longest, text);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AppendNumber(long value, std::string& out, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // 7 with width 2 gives "07"; a number already wide enough is never shortened.
    for (auto length = end - digits; length < width; ++length) {
        out += '0';
    }
    out.append(digits, end);
}

void AppendDate(const reading::TCalendarDate& date, std::string& out) {
    AppendNumber(date.Day, out, 2);
    out += '.';
    AppendNumber(date.Month, out, 2);
    out += '.';
    AppendNumber(date.Year, out, 4);
}

// 3725 seconds give "01:02:05". Hours do not wrap at a day: 90061 seconds give "25:01:01".
void AppendClock(int seconds, std::string& out, int hourWidth) {
    AppendNumber(seconds / 3600, out, hourWidth);
    out += ':';
    AppendNumber(seconds / 60 % 60, out, 2);
    out += ':';
    AppendNumber(seconds % 60, out, 2);
}

} // namespace viewer
