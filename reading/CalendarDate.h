#pragma once

namespace reading {

// A day of the Gregorian calendar; year 0 marks a date that is not known.
struct TCalendarDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;

    bool Valid() const { return Year > 0; }
    // Days since 1970-01-01, for sorting and ranges.
    int DayNumber() const;
    // A valid date from its parts, or an invalid one if there is no such day.
    static TCalendarDate From(int year, int month, int day);

    bool operator==(const TCalendarDate&) const = default;
};

} // namespace reading
