#include "platform/RegionalClock.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>

namespace platform {

struct TRegionalClock::TSettings {
    locale_t locale = nullptr;
    std::string shortDate;     // strftime pattern
    bool hourLeadingZero = false;
    bool twelveHour = false;
    bool designatorFirst = false;
    std::string timeSeparator = ":";
    std::string amDesignator;
    std::string pmDesignator;
};

namespace {

// The time pattern with its shorthands written out, so that the hour can be found.
std::string ExpandedTimePattern(locale_t locale) {
    std::string pattern = ::nl_langinfo_l(T_FMT, locale);
    std::string expanded;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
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
            expanded += '%';
            expanded += conversion;
        }
    }
    return expanded;
}

} // namespace

TRegionalClock::TRegionalClock(const std::string& localeName) : settings_(new TSettings) {
    settings_->locale = ::newlocale(LC_TIME_MASK, localeName.c_str(), nullptr);
    if (settings_->locale == nullptr) {
        settings_->locale = ::newlocale(LC_TIME_MASK, "C", nullptr);
    }
    locale_t locale = settings_->locale;
    settings_->shortDate = ::nl_langinfo_l(D_FMT, locale);
    settings_->amDesignator = ::nl_langinfo_l(AM_STR, locale);
    settings_->pmDesignator = ::nl_langinfo_l(PM_STR, locale);

    const std::string pattern = ExpandedTimePattern(locale);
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
            settings_->hourLeadingZero = !unpadded && (conversion == 'H' || conversion == 'I');
            settings_->twelveHour = conversion == 'I' || conversion == 'l';
        } else if (conversion == 'p' || conversion == 'P') {
            designatorAt = i;
        }
        i = c;
    }
    if (hourAt != std::string::npos) {
        const std::size_t next = pattern.find('%', hourAt + 1);
        const std::string separator = pattern.substr(hourAt + 1, next - hourAt - 1);
        if (!separator.empty()) {
            settings_->timeSeparator = separator;
        }
    }
    settings_->designatorFirst = designatorAt != std::string::npos && designatorAt < hourAt;
}

TRegionalClock::~TRegionalClock() {
    ::freelocale(settings_->locale);
    delete settings_;
}

std::string TRegionalClock::DateText(const std::tm& moment) const {
    char buffer[128];
    const std::size_t n =
        ::strftime_l(buffer, sizeof buffer, settings_->shortDate.c_str(), &moment, settings_->locale);
    return std::string(buffer, n);
}

std::string TRegionalClock::TimeText(const std::tm& moment) const {
    const TSettings& s = *settings_;
    int hour = moment.tm_hour;
    if (s.twelveHour) {
        hour %= 12;
        if (hour == 0) {
            hour = 12;
        }
    }
    const auto twoDigits = [](int value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    std::string text = s.hourLeadingZero ? twoDigits(hour) : std::to_string(hour);
    text += s.timeSeparator + twoDigits(moment.tm_min) + s.timeSeparator + twoDigits(moment.tm_sec);
    if (s.twelveHour) {
        const std::string& designator = moment.tm_hour < 12 ? s.amDesignator : s.pmDesignator;
        if (!designator.empty()) {
            text = s.designatorFirst ? designator + " " + text : text + " " + designator;
        }
    }
    return text;
}

std::tm TRegionalClock::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

} // namespace platform
