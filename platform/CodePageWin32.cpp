/*
 * Converts between UTF-8 and Windows-1251 through UTF-16, using the Win32 calls. Utf8ToWindows1251
 * starts with WideFromUtf8, and Windows1251ToUtf8 ends with Utf8FromWide. Empty input never
 * reaches those calls, which treat a zero length as an error.
 */
#include "platform/CodePage.h"

#include "platform/Win32Text.h"

#include <windows.h>

namespace platform {

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // UTF-8 never yields more UTF-16 units than it has bytes (four bytes make two units), so one
    // call is enough and the surplus is cut off after it.
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    // Malformed sequences become U+FFFD, which Windows-1251 lacks.
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size);
    wide.resize(static_cast<std::size_t>(n));
    return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    // This call only measures, as a unit may need up to three bytes.
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), n, nullptr, nullptr);
    return utf8;
}

std::string Utf8ToWindows1251(std::string_view utf8) {
    const std::wstring wide = WideFromUtf8(utf8);
    std::string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size();) {
        // One character at a time, a surrogate pair included, so that each becomes one byte.
        const bool pair =
            i + 1 < wide.size() && IS_HIGH_SURROGATE(wide[i]) && IS_LOW_SURROGATE(wide[i + 1]);
        const int units = pair ? 2 : 1;
        char bytes[8];
        BOOL usedDefault = FALSE;
        // Without WC_NO_BEST_FIT_CHARS Windows may put a similar-looking character where the code
        // page lacks one, instead of the "?".
        const int n = ::WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data() + i, units,
                                            bytes, sizeof bytes, "?", &usedDefault);
        out.push_back(n == 1 && !usedDefault ? bytes[0] : '?');
        i += static_cast<std::size_t>(units);
    }
    return out;
}

std::string Windows1251ToUtf8(std::string_view cp1251) {
    if (cp1251.empty()) {
        return {};
    }
    const int size = static_cast<int>(cp1251.size());
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    const int n = ::MultiByteToWideChar(1251, 0, cp1251.data(), size, wide.data(), size);
    wide.resize(static_cast<std::size_t>(n));
    // In Windows-1251 one byte gives one UTF-16 unit, so i means the same character in both
    // strings.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // Byte 0x98 is the one hole in Windows-1251.
        if (static_cast<unsigned char>(cp1251[i]) == 0x98) {
            wide[i] = L'?';
        }
    }
    return Utf8FromWide(wide);
}

} // namespace platform
