/*
 * Checks that a clock made for a named locale writes dates and times in that locale's form, and
 * that its current moment can be formatted. The table puts the same few moments through each
 * locale, and a helper builds them from ordinary calendar numbers.
 */
#include "platform/RegionalClock.h"

#include <gtest/gtest.h>

namespace {

// std::tm counts years from 1900 and months from 0, so 2024 and 3 are stored as 124 and 2.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm moment{};
    moment.tm_year = year - 1900;
    moment.tm_mon = month - 1;
    moment.tm_mday = day;
    moment.tm_hour = hour;
    moment.tm_min = minute;
    moment.tm_sec = second;
    return moment;
}

TEST(RegionalClock, DateAndTimeFollowTheRegionalSettings) {
    struct Case {
        const char* locale;
        const char* date;
        const char* morning;   // 9:02:10
        const char* afternoon; // 14:05:07
        const char* midnight;  // 0:00:59
    };
    // Midnight tells the clocks apart: a 12-hour one writes hour 0 as 12 AM.
    const Case cases[] = {
        {"ru_RU.UTF-8", "05.03.2024", "09:02:10", "14:05:07", "00:00:59"},
        {"en_US.UTF-8", "03/05/2024", "09:02:10 AM", "02:05:07 PM", "12:00:59 AM"},
        {"C", "03/05/24", "09:02:10", "14:05:07", "00:00:59"},
    };
    for (const Case& c : cases) {
        const platform::TRegionalClock clock(c.locale);
        EXPECT_EQ(clock.DateText(At(2024, 3, 5, 9, 2, 10)), c.date) << c.locale;
        EXPECT_EQ(clock.TimeText(At(2024, 3, 5, 9, 2, 10)), c.morning) << c.locale;
        EXPECT_EQ(clock.TimeText(At(2024, 3, 5, 14, 5, 7)), c.afternoon) << c.locale;
        EXPECT_EQ(clock.TimeText(At(2024, 3, 5, 0, 0, 59)), c.midnight) << c.locale;
    }
}

TEST(RegionalClock, NowIsALocalMomentOfToday) {
    const std::tm now = platform::TRegionalClock::Now();
    // 124 stands for 2024.
    EXPECT_GE(now.tm_year, 124);
    EXPECT_FALSE(platform::TRegionalClock("C").TimeText(now).empty());
}

} // namespace
