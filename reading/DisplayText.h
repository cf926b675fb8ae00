#pragma once

#include <string>
#include <string_view>

namespace reading {

// A journal text for the screen, as UTF-16: Windows-1251 letters become their characters, and
// control bytes (a NUL, a tab, an escape) become the visible pictures of control characters
// (U+2400 and on), so that nothing the file holds is hidden. The one byte that Windows-1251
// leaves undefined, 98, becomes the replacement character.
std::u16string DisplayText(std::string_view journalBytes);

} // namespace reading
