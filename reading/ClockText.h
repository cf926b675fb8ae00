#pragma once

#include "reading/CalendarDate.h"

#include <string_view>

// The date and time texts the trainer's clock writes, read back. The clock follows the regional
// settings of the computer it runs on, so one journal may hold several forms:
//   dates  "14.05.2013", "4.5.13" (Russian and most of Europe: day.month.year),
//          "5/14/2013", "05/14/2013" (United States: month/day/year), "2013-05-14";
//   times  "9:02:15", "09:02:15", "9:02:15 AM", "PM 9:02:15".
// Anything else is not understood, and the caller shows the text as written.
namespace reading {

TCalendarDate ParseDateText(std::string_view text);

// Seconds since midnight, or -1.
int ParseTimeText(std::string_view text);

} // namespace reading
