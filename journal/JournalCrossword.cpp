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

} // namespace

bool IsVitaminJournalName(std::string_view fileName) {
    std::string_view stem = fileName;
    if (stem.size() > 4 && StartsWithIgnoringCase(stem.substr(stem.size() - 4), ".dat")) {
        stem.remove_suffix(4);
    }
    constexpr std::string_view kVitaminJournal = "reestr";
    return StartsWithIgnoringCase(stem, kVitaminJournal) &&
           (stem.size() == kVitaminJournal.size() || !IsLetter(stem[kVitaminJournal.size()]));
}

std::string CrosswordOfJournal(std::string_view fileName) {
    if (IsVitaminJournalName(fileName)) {
        return std::string(kVitaminCrosswordName);
    }
    std::string_view stem = fileName;
    if (stem.size() > 4 && StartsWithIgnoringCase(stem.substr(stem.size() - 4), ".dat")) {
        stem.remove_suffix(4);
    }
    return std::string(stem);
}

} // namespace journal
