/*
 * Gives one UTF-16 unit for each byte, so positions in the result match those in the journal text.
 */
#include "reading/DisplayText.h"

#include "text/Windows1251.h"

namespace reading {

std::u16string DisplayText(std::string_view journalBytes) {
    std::u16string shown(journalBytes.size(), u'\0');
    for (std::size_t i = 0; i < journalBytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(journalBytes[i]);
        if (byte >= 0x80) {
            shown[i] = static_cast<char16_t>(text::Windows1251Character(byte));
        } else if (byte < 0x20) {
            // A tab, 0x09, becomes U+2409.
            shown[i] = static_cast<char16_t>(0x2400 + byte);
        } else if (byte == 0x7F) {
            // The picture for DEL stands apart: the sum above would give U+247F.
            shown[i] = u'\u2421';
        } else {
            shown[i] = byte;
        }
    }
    return shown;
}

} // namespace reading
