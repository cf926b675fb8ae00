#include "journal/JournalCrossword.h"

namespace journal {
namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
    if (text.size() < start.size()) {
        return false;
    }
    for (std::size_t i = 0; i < start.size(); ++i) {
        if (AsciiLower(text[i]) != start[i]) {
            return false;
        }
    }
    return true;
}

bool IsLetter(char c) {
    const char lower = AsciiLower(c);
    // Any byte of a non-ASCII character counts as a letter: "Reestrовый" is another name.
    return (lower >= 'a' && lower <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

// The name without its ".dat".
std::string_view Stem(std::string_view fileName) {
    if (fileName.size() > 4 &&
        StartsWithIgnoringCase(fileName.substr(fileName.size() - 4), ".dat")) {
        fileName.remove_suffix(4);
    }
    return fileName;
}

} // namespace

bool IsVitaminJournalName(std::string_view fileName) {
    const std::string_view stem = Stem(fileName);
    constexpr std::string_view kVitaminJournal = "reestr";
    return StartsWithIgnoringCase(stem, kVitaminJournal) &&
           (stem.size() == kVitaminJournal.size() || !IsLetter(stem[kVitaminJournal.size()]));
}

std::string CrosswordOfJournal(std::string_view fileName) {
    if (IsVitaminJournalName(fileName)) {
        return std::string(kVitaminCrosswordName);
    }
    return std::string(Stem(fileName));
}

} // namespace journal
