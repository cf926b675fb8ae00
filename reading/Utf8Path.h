#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

// Paths as the reading layer keeps them: UTF-8 text on every system.
namespace reading {

inline std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// ".DAT" as ".dat": file names on Windows are told apart without case.
inline std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = Utf8FromPath(path.extension());
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return extension;
}

} // namespace reading
