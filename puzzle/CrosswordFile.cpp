#include "puzzle/CrosswordFile.h"
#include "text/Letters.h"
#include "text/Utf8.h"

#include "journal/JournalCrossword.h"
#include "platform/SharedFileRead.h"
#include "puzzle/IpuzFile.h"
#include "puzzle/PuzFile.h"
#include "puzzle/Utf8Text.h"
#include "text/Windows1251.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace puzzle {

std::string CrosswordFileMessage(const std::string& fileName, const std::string& what) {
    return "Кроссворд «" + fileName + "» не открыт: " + what + ".";
}

TCrosswordDescription ParseCrosswordFile(std::string_view bytes, const std::string& fileName) {
    if (LooksLikePuz(bytes)) {
        return ParsePuz(bytes, fileName);
    }
    // Told apart by content; a name that promises Across Lite gets its own message.
    std::string extension = fileName.substr(std::min(fileName.size(), fileName.rfind('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".puz") {
        throw TCrosswordFileError(CrosswordFileMessage(fileName, "это не файл Across Lite (.puz)"));
    }
    return ParseIpuz(bytes, fileName);
}

TCrosswordDescription ReadCrosswordFile(const std::string& path) {
    const platform::TFileReadResult read =
        platform::ReadWholeFileSharingAll(path, kLargestCrosswordFile);
    if (!read.errorText.empty()) {
        std::error_code error;
        const auto size = std::filesystem::file_size(
            std::filesystem::path(std::u8string(path.begin(), path.end())), error);
        throw TCrosswordFileError(CrosswordFileMessage(
            path, !error && size > kLargestCrosswordFile ? "файл больше 4 МБ" : read.errorText));
    }
    return ParseCrosswordFile(read.bytes, path);
}

std::string JournalFileNameFor(std::string_view crosswordFileName) {
    // A name that is not UTF-8 comes from a system that writes names in the Windows code page.
    const bool isUtf8 =
        text::EncodeUtf8(text::DecodeUtf8Leniently(crosswordFileName)) == crosswordFileName;
    std::u32string stem = text::DecodeUtf8Leniently(
        isUtf8 ? std::string(crosswordFileName) : text::Windows1251ToUtf8(crosswordFileName));
    if (const std::size_t dot = stem.rfind(U'.'); dot != std::u32string::npos) {
        stem.resize(dot);
    }
    for (char32_t& p : stem) {
        if (p < 0x20 || p == 0x7F ||
            std::u32string_view(U"\\/:*?\"<>|").find(p) != std::u32string_view::npos) {
            p = U'_';
        }
    }
    // File systems count a name's length in bytes (255 of UTF-8 on Linux) or in UTF-16 units
    // (255 on Windows): a hundred letters, and fewer where they take four bytes each, leave
    // room for ".dat" and the marks of a copy.
    const auto bytesOf = [](const std::u32string& text) { return text::EncodeUtf8(text).size(); };
    const auto unitsOf = [](const std::u32string& text) {
        return text.size() + static_cast<std::size_t>(std::count_if(
                                 text.begin(), text.end(), [](char32_t p) { return p > 0xFFFF; }));
    };
    if (stem.size() > 100) {
        stem.resize(100);
    }
    while (bytesOf(stem) > 200 || unitsOf(stem) > 200) {
        stem.pop_back();
    }
    while (!stem.empty() && (stem.back() == U'.' || stem.back() == U' ')) {
        stem.pop_back();
    }
    if (stem.empty()) {
        stem = U"Кроссворд";
    }
    // Windows reserves device names whatever follows them; the vitamin journal and whatever
    // the viewer takes for its copies keep their names.
    std::string upper;
    for (const char32_t p : stem.substr(0, stem.find(U'.'))) {
        upper += p < 0x80 ? static_cast<char>(text::UpperCase(p)) : '?';
    }
    static constexpr std::array<std::string_view, 4> kReserved = {"CON", "PRN", "AUX", "NUL"};
    const bool numbered = upper.size() == 4 &&
                          (upper.starts_with("COM") || upper.starts_with("LPT")) &&
                          upper[3] >= '0' && upper[3] <= '9';
    std::string name = text::EncodeUtf8(stem) + ".dat";
    if (numbered || std::find(kReserved.begin(), kReserved.end(), upper) != kReserved.end() ||
        journal::IsVitaminJournalName(name)) {
        name.insert(name.begin(), '_');
    }
    return name;
}

} // namespace puzzle
