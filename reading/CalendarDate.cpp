/*
 * Checks dates as they are built and turns them into day counts, so that dates can be compared by
 * subtraction.
 */
#include "reading/CalendarDate.h"

namespace reading {

int TCalendarDate::DayNumber() const {
    // Howard Hinnant's days_from_civil.
    const int y = Month <= 2 ? Year - 1 : Year;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    // Months count from March, so a leap day ends the year: 1 March gives 0 and 1 January gives
    // 306.
    const int dayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

TCalendarDate TCalendarDate::From(int year, int month, int day) {
    static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) {
        return {};
    }
    // 1900 is no leap year, 2000 is.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = kDaysIn[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day > last) {
        return {};
    }
    return {year, month, day};
}

} // namespace reading
