#pragma once

#include <string>
#include <string_view>

// UTF-8 paths and texts of the core, UTF-16 for the wide-character Windows API.
namespace platform {

std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

} // namespace platform
