#include "platform/Paths.h"

#include <cstring>

namespace platform {

std::string FolderOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return ".";
    }
    return path.substr(0, separator == 0 ? 1 : separator);
}

std::string TrimmedErrorText(std::string text) {
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

} // namespace platform
