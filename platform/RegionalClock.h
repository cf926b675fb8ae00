#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace platform {

// The clock's texts in the regional settings: today's date in the short date format and the
// time of day as hour, separator, two-digit minutes, separator, two-digit seconds, with the
// morning or afternoon designator where the settings use a 12-hour clock. UTF-8.
class TRegionalClock {
  public:
    // The user's settings; or, for a name such as "ru_RU.UTF-8" (POSIX) or "ru-RU" (Windows),
    // that locale's.
    explicit TRegionalClock(const std::string& localeName = "");
    ~TRegionalClock();
    TRegionalClock(const TRegionalClock&) = delete;
    TRegionalClock& operator=(const TRegionalClock&) = delete;

    std::string DateText(const std::tm& moment) const;
    std::string TimeText(const std::tm& moment) const;

    // The local date and time of this moment.
    static std::tm Now();
    // The local date and time of a moment in seconds since 1970 (a file's write time).
    static std::tm LocalTimeOf(std::int64_t seconds);

  private:
    struct TSettings;
    std::unique_ptr<TSettings> settings_;
};

} // namespace platform
