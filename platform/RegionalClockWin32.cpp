/*
 * Gives date and time texts from the Windows regional settings. The constructor reads the time
 * settings once through TSettings::Info and keeps them as UTF-8 in a TTimeFormat, from which
 * TimeText assembles its text. DateText instead asks Windows to format the date at each call, with
 * the same locale name. Now and LocalTimeOf use no settings.
 */
#include "platform/RegionalClock.h"

#include "platform/TimeFormat.h"
#include "platform/Win32Text.h"

#include <windows.h>

namespace platform {

struct TRegionalClock::TSettings {
    std::wstring locale; // empty: the user's settings
    TTimeFormat time;

    const wchar_t* LocaleName() const {
        // LOCALE_NAME_USER_DEFAULT is a null pointer. Passing the empty string itself would select
        // the invariant locale instead of the user's.
        return locale.empty() ? LOCALE_NAME_USER_DEFAULT : locale.c_str();
    }
    std::wstring Info(LCTYPE type) const {
        wchar_t buffer[128] = {};
        const int n = ::GetLocaleInfoEx(LocaleName(), type, buffer, 128);
        // The returned length counts the terminating null, hence n - 1. A failed call returns 0
        // and gives an empty text, which the comparisons in the constructor take as "not set".
        return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n - 1)) : std::wstring();
    }
};

namespace {

SYSTEMTIME ToSystemTime(const std::tm& moment) {
    SYSTEMTIME time{};
    // std::tm counts years from 1900 and months from 0, SYSTEMTIME neither: tm_year 124 and tm_mon
    // 0 are January 2024.
    time.wYear = static_cast<WORD>(moment.tm_year + 1900);
    time.wMonth = static_cast<WORD>(moment.tm_mon + 1);
    time.wDay = static_cast<WORD>(moment.tm_mday);
    time.wDayOfWeek = static_cast<WORD>(moment.tm_wday);
    time.wHour = static_cast<WORD>(moment.tm_hour);
    time.wMinute = static_cast<WORD>(moment.tm_min);
    time.wSecond = static_cast<WORD>(moment.tm_sec);
    return time;
}

} // namespace

TRegionalClock::TRegionalClock(const std::string& localeName)
    : settings_(std::make_unique<TSettings>()) {
    TSettings& s = *settings_;
    s.locale = WideFromUtf8(localeName);
    // The settings that the time text is assembled from; the hour's leading zero and the
    // 12-hour clock are the user's choices, as are the separator and the designators.
    s.time.hourLeadingZero = s.Info(LOCALE_ITLZERO) == L"1";
    s.time.twelveHour = s.Info(LOCALE_ITIME) == L"0";
    s.time.designatorFirst = s.Info(LOCALE_ITIMEMARKPOSN) == L"1";
    const std::wstring separator = s.Info(LOCALE_STIME);
    if (!separator.empty()) {
        s.time.separator = Utf8FromWide(separator);
    }
    s.time.amDesignator = Utf8FromWide(s.Info(LOCALE_S1159));
    s.time.pmDesignator = Utf8FromWide(s.Info(LOCALE_S2359));
}

// Defaulted here and not in the header, because unique_ptr can destroy TSettings only where the
// type is complete.
TRegionalClock::~TRegionalClock() = default;

std::string TRegionalClock::DateText(const std::tm& moment) const {
    const SYSTEMTIME time = ToSystemTime(moment);
    wchar_t buffer[128] = {};
    const int n = ::GetDateFormatEx(settings_->LocaleName(), DATE_SHORTDATE, &time, nullptr, buffer,
                                    128, nullptr);
    return n > 0 ? Utf8FromWide(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)))
                 : std::string();
}

std::string TRegionalClock::TimeText(const std::tm& moment) const {
    return AssembleTimeText(settings_->time, moment);
}

std::tm TRegionalClock::Now() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    // The fields that SYSTEMTIME has no counterpart for, tm_yday and tm_isdst, stay 0.
    std::tm moment{};
    moment.tm_year = local.wYear - 1900;
    moment.tm_mon = local.wMonth - 1;
    moment.tm_mday = local.wDay;
    moment.tm_wday = local.wDayOfWeek;
    moment.tm_hour = local.wHour;
    moment.tm_min = local.wMinute;
    moment.tm_sec = local.wSecond;
    return moment;
}

std::tm TRegionalClock::LocalTimeOf(std::int64_t seconds) {
    const auto moment = static_cast<std::time_t>(seconds);
    // Microsoft's localtime_s takes the destination first and the source second.
    std::tm local{};
    ::localtime_s(&local, &moment);
    return local;
}

} // namespace platform
