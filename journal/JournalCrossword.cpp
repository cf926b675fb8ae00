/*
 * Tells from a journal's file name which crossword it belongs to and which computer it came from.
 * Both answers first ask IsVitaminJournalName, then work on the name without ".dat" and without
 * the marks of a copy. The helpers pass views into the caller's name, and only the final answer is
 * copied into a string.
 */
#include "journal/JournalCrossword.h"

namespace journal {
namespace {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `start` must already have its ASCII letters in lower case, since only `text` is lowered. Other
// bytes must match exactly.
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
    // A name that is nothing but ".dat" is kept whole, so the stem of a non-empty name is never
    // empty.
    if (fileName.size() > 4 &&
        StartsWithIgnoringCase(fileName.substr(fileName.size() - 4), ".dat")) {
        fileName.remove_suffix(4);
    }
    return fileName;
}

// The name Windows gave a copy, without what it added: "Имя (2)", "Имя - копия",
// "Имя — копия (3)", "Имя - Copy (2)" are copies of "Имя".
std::string_view WithoutCopyMarks(std::string_view stem) {
    // Marks can be stacked in either order: "Имя (2) - копия" loses " - копия" in the first pass
    // and " (2)" in the second. Each change shortens the stem, so the loop ends.
    for (bool changed = true; changed;) {
        changed = false;
        // " (N)"
        if (stem.size() > 4 && stem.back() == ')') {
            // For "A (12)", `open` is 1 and the digits are the 6 - 1 - 3 = 2 characters from index
            // 3.
            const std::size_t open = stem.rfind(" (");
            const std::string_view digits = open == std::string_view::npos
                                                ? std::string_view()
                                                : stem.substr(open + 2, stem.size() - open - 3);
            if (!digits.empty() && digits.size() <= 4 &&
                digits.find_first_not_of("0123456789") == std::string_view::npos && open > 0) {
                stem = stem.substr(0, open);
                changed = true;
            }
        }
        // Russian Windows writes "- копия" (Windows 7) or "— копия" (later), English "- Copy".
        static constexpr std::string_view kMarks[] = {" - копия", " - Копия", " — копия",
                                                      " — Копия", " - copy"};
        // The Cyrillic marks are listed in both cases because AsciiLower leaves those letters
        // alone.
        for (const std::string_view mark : kMarks) {
            if (stem.size() > mark.size() &&
                StartsWithIgnoringCase(stem.substr(stem.size() - mark.size()), mark)) {
                stem.remove_suffix(mark.size());
                changed = true;
            }
        }
    }
    return stem;
}

} // namespace

std::string ComputerOfJournal(std::string_view fileName, std::string_view folderName) {
    if (IsVitaminJournalName(fileName)) {
        // At least "Reestr" remains here, because each copy mark starts with a blank and that word
        // has none. "Reestr (2).dat" therefore leaves an empty mark and falls back to the folder.
        std::string_view mark = WithoutCopyMarks(Stem(fileName)).substr(6); // after "Reestr"
        while (!mark.empty() &&
               std::string_view(" -_.").find(mark.front()) != std::string_view::npos) {
            mark.remove_prefix(1);
        }
        while (!mark.empty() && mark.back() == ' ') {
            mark.remove_suffix(1);
        }
        if (!mark.empty()) {
            return std::string(mark);
        }
    }
    return std::string(folderName);
}

bool IsVitaminJournalName(std::string_view fileName) {
    const std::string_view stem = Stem(fileName);
    constexpr std::string_view kVitaminJournal = "reestr";
    // "Reestr2" and "Reestr-PC03" pass, while "Reestrs" does not. The size test comes before the
    // index, so the bare name is not read past its end.
    return StartsWithIgnoringCase(stem, kVitaminJournal) &&
           (stem.size() == kVitaminJournal.size() || !IsLetter(stem[kVitaminJournal.size()]));
}

std::string CrosswordOfJournal(std::string_view fileName) {
    // Asked first, as otherwise "Reestr-PC03.dat" would count as a crossword of its own.
    if (IsVitaminJournalName(fileName)) {
        return std::string(kVitaminCrosswordName);
    }
    return std::string(WithoutCopyMarks(Stem(fileName)));
}

} // namespace journal
