#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder that holds a native path ("/" or "\" separated): "." for a bare name, the root for
// a file in the root.
std::string FolderOf(const std::string& path);

// The last part of a path, after the system's separators ("/", and "\" on Windows).
std::string_view FileNameOf(std::string_view path);

// The system's error text as messages show it: without trailing blanks, line breaks and full
// stops.
std::string TrimmedErrorText(std::string text);

} // namespace platform
