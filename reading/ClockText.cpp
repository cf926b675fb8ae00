/*
 * Parses dates and times by moving a position through the text: small readers take a number or a
 * character there and advance it, and the callers then demand that the text is used up. Dates are
 * told apart by their separator; times lose their AM or PM first. A date that fails comes back
 * invalid, a time as -1.
 */
#include "reading/ClockText.h"

namespace reading {
namespace {

// Reads 1 to maxDigits decimal digits at `at`; -1 if there are none.
int ReadNumber(std::string_view text, std::size_t& at, std::size_t minDigits,
               std::size_t maxDigits) {
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && digits < maxDigits && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    // The position has moved past the digits even when there are too few, so callers give up on -1
    // rather than try another reading from there.
    return digits >= minDigits ? value : -1;
}

bool ReadCharacter(std::string_view text, std::size_t& at, char wanted) {
    if (at < text.size() && text[at] == wanted) {
        ++at;
        return true;
    }
    return false;
}

int FullYear(int year, std::size_t digits) {
    return digits == 2 ? 2000 + year : year;
}

// Three numbers separated by `separator`, nothing before or after; the digits of each number
// are returned so that a two-digit year can be told from a four-digit one.
bool ReadTriple(std::string_view text, char separator, int (&values)[3], std::size_t (&digits)[3]) {
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !ReadCharacter(text, at, separator)) {
            return false;
        }
        const std::size_t before = at;
        // Four digits at most keep the value within 9999; a fifth digit fails the separator or the
        // end check.
        values[i] = ReadNumber(text, at, 1, 4);
        if (values[i] < 0) {
            return false;
        }
        digits[i] = at - before;
    }
    return at == text.size();
}

// `designator` must be in capitals, as only the text's ASCII letters are raised.
bool IsDesignator(std::string_view text, std::string_view designator) {
    if (text.size() != designator.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != designator[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

TCalendarDate ParseDateText(std::string_view text) {
    int v[3];
    std::size_t d[3];
    // "4.5.13" gives digit counts 1, 1 and 2 and becomes 4 May 2013, while a three-digit year is
    // refused.
    if (ReadTriple(text, '.', v, d) && d[0] <= 2 && d[1] <= 2 && (d[2] == 2 || d[2] == 4)) {
        return TCalendarDate::From(FullYear(v[2], d[2]), v[1], v[0]);
    }
    if (ReadTriple(text, '/', v, d) && d[0] <= 2 && d[1] <= 2 && (d[2] == 2 || d[2] == 4)) {
        return TCalendarDate::From(FullYear(v[2], d[2]), v[0], v[1]);
    }
    // The year needs four digits here, so "13-05-14" yields the invalid date.
    if (ReadTriple(text, '-', v, d) && d[0] == 4 && d[1] <= 2 && d[2] <= 2) {
        return TCalendarDate::From(v[0], v[1], v[2]);
    }
    return {};
}

int ParseTimeText(std::string_view text) {
    // A 12-hour clock puts its designator after the time or, in some settings, before it.
    enum { None, Morning, Afternoon } half = None;
    const auto takeDesignator = [&](std::string_view word) {
        if (IsDesignator(word, "AM")) {
            half = Morning;
        } else if (IsDesignator(word, "PM")) {
            half = Afternoon;
        }
        return half != None;
    };
    const std::size_t firstBlank = text.find(' ');
    if (firstBlank != std::string_view::npos) {
        const std::size_t lastBlank = text.rfind(' ');
        if (firstBlank != lastBlank) {
            return -1;
        }
        // The last word is tried first; in "PM 9:02:15" it is no designator, so the first word is
        // taken and the time is what follows the blank.
        if (takeDesignator(text.substr(lastBlank + 1))) {
            text = text.substr(0, firstBlank);
        } else if (takeDesignator(text.substr(0, firstBlank))) {
            text = text.substr(firstBlank + 1);
        } else {
            return -1;
        }
    }
    std::size_t at = 0;
    const int hour = ReadNumber(text, at, 1, 2);
    if (hour < 0 || !ReadCharacter(text, at, ':')) {
        return -1;
    }
    const int minute = ReadNumber(text, at, 2, 2);
    if (minute < 0 || !ReadCharacter(text, at, ':')) {
        return -1;
    }
    const int second = ReadNumber(text, at, 2, 2);
    if (second < 0 || at != text.size() || minute > 59 || second > 59) {
        return -1;
    }
    int hour24 = hour;
    if (half == None) {
        if (hour > 23) {
            return -1;
        }
    } else {
        if (hour < 1 || hour > 12) {
            return -1;
        }
        // Twelve wraps to 0 before the half day is added: 12 AM gives 0, 12 PM gives 12, and
        // 9:02:15 PM gives hour 21, or 75735 seconds.
        hour24 = hour % 12 + (half == Afternoon ? 12 : 0);
    }
    return (hour24 * 60 + minute) * 60 + second;
}

} // namespace reading
