/*
 * Gives date and time texts from a POSIX locale. The constructor loads the locale once and takes
 * its strftime date pattern, but picks the time pattern apart into a TTimeFormat. DateText then
 * hands the date pattern to strftime_l, while TimeText passes the parsed settings to
 * AssembleTimeText. The static functions need no settings and only convert to local time.
 */
#include "platform/RegionalClock.h"

#include "platform/TimeFormat.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>

namespace platform {

struct TRegionalClock::TSettings {
    // Owned by the clock: made by newlocale in the constructor and released by freelocale in the
    // destructor.
    locale_t locale = nullptr;
    std::string shortDate; // strftime pattern
    TTimeFormat time;
};

namespace {

// The time pattern with its shorthands written out, so that the hour can be found.
std::string ExpandedTimePattern(locale_t locale) {
    std::string pattern = ::nl_langinfo_l(T_FMT, locale);
    std::string expanded;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A lone "%" at the very end has no conversion after it and is copied as text.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            expanded += pattern[i];
            continue;
        }
        const char conversion = pattern[++i];
        if (conversion == 'T') {
            expanded += "%H:%M:%S";
        } else if (conversion == 'R') {
            expanded += "%H:%M";
        } else if (conversion == 'r') {
            expanded += ::nl_langinfo_l(T_FMT_AMPM, locale);
        } else {
            // Other conversions pass through unchanged, "%" included, for the constructor to scan.
            expanded += '%';
            expanded += conversion;
        }
    }
    return expanded;
}

} // namespace

TRegionalClock::TRegionalClock(const std::string& localeName)
    : settings_(std::make_unique<TSettings>()) {
    settings_->locale = ::newlocale(LC_TIME_MASK, localeName.c_str(), nullptr);
    // An unknown locale name gives null; the "C" locale stands in, so that the nl_langinfo_l calls
    // below have a valid handle.
    if (settings_->locale == nullptr) {
        settings_->locale = ::newlocale(LC_TIME_MASK, "C", nullptr);
    }
    locale_t locale = settings_->locale;
    settings_->shortDate = ::nl_langinfo_l(D_FMT, locale);
    settings_->time.amDesignator = ::nl_langinfo_l(AM_STR, locale);
    settings_->time.pmDesignator = ::nl_langinfo_l(PM_STR, locale);

    const std::string pattern = ExpandedTimePattern(locale);
    // hourAt becomes the index of the conversion letter, designatorAt that of the "%". In
    // "%I:%M:%S %p" they are 1 and 9, so the designator comes last; in "%p %I:%M:%S" they are 4
    // and 0, so it comes first.
    std::size_t hourAt = std::string::npos;
    std::size_t designatorAt = std::string::npos;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            continue;
        }
        std::size_t c = i + 1;
        // GNU flags such as "%-H" drop the padding.
        const bool unpadded = pattern[c] == '-' || pattern[c] == '_';
        if (unpadded && c + 1 < pattern.size()) {
            ++c;
        }
        const char conversion = pattern[c];
        if (hourAt == std::string::npos &&
            (conversion == 'H' || conversion == 'k' || conversion == 'I' || conversion == 'l')) {
            hourAt = c;
            settings_->time.hourLeadingZero = !unpadded && (conversion == 'H' || conversion == 'I');
            settings_->time.twelveHour = conversion == 'I' || conversion == 'l';
        } else if (conversion == 'p' || conversion == 'P') {
            designatorAt = i;
        }
        // Skips past the conversion letter, so that the second "%" of "%%" does not start another
        // conversion.
        i = c;
    }
    if (hourAt != std::string::npos) {
        // The separator is whatever stands between the hour and the next conversion: ":" in
        // "%H:%M:%S". If nothing stands there, TTimeFormat's default remains.
        const std::size_t next = pattern.find('%', hourAt + 1);
        const std::string separator = pattern.substr(hourAt + 1, next - hourAt - 1);
        if (!separator.empty()) {
            settings_->time.separator = separator;
        }
    }
    settings_->time.designatorFirst = designatorAt != std::string::npos && designatorAt < hourAt;
}

TRegionalClock::~TRegionalClock() {
    ::freelocale(settings_->locale);
}

std::string TRegionalClock::DateText(const std::tm& moment) const {
    char buffer[128];
    // strftime_l returns 0 when the text does not fit the buffer, which makes the result empty.
    const std::size_t n = ::strftime_l(buffer, sizeof buffer, settings_->shortDate.c_str(), &moment,
                                       settings_->locale);
    return std::string(buffer, n);
}

std::string TRegionalClock::TimeText(const std::tm& moment) const {
    return AssembleTimeText(settings_->time, moment);
}

std::tm TRegionalClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

std::tm TRegionalClock::LocalTimeOf(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

} // namespace platform
