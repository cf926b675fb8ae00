/*
 * Cuts native paths at their last separator and trims error texts, working on the strings alone
 * without touching the file system.
 */
#include "platform/Paths.h"

#include <cstring>

namespace platform {

std::string FolderOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return ".";
    }
    // A separator at index 0 is itself the folder: "/a" gives "/", while "a/b/c" gives "a/b".
    return path.substr(0, separator == 0 ? 1 : separator);
}

std::string_view FileNameOf(std::string_view path) {
#ifdef _WIN32
    const std::size_t slash = path.find_last_of("/\\");
#else
    const std::size_t slash = path.rfind('/');
#endif
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string TrimmedErrorText(std::string text) {
    // The empty test must come first, since back() needs a character.
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

} // namespace platform
