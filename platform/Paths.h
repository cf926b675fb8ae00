#pragma once

#include <string>

namespace platform {

// The folder that holds a native path ("/" or "\" separated): "." for a bare name, the root for
// a file in the root.
std::string FolderOf(const std::string& path);

// The system's error text as messages show it: without trailing blanks, line breaks and full
// stops.
std::string TrimmedErrorText(std::string text);

} // namespace platform
