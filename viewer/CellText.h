#pragma once

#include "reading/CalendarDate.h"

#include <QString>
#include <string>
#include <string_view>

namespace viewer {

// The texts of the teacher's table's cells, written in UTF-8 straight into a string: a journal
// of a million attempts is exported cell by cell.

// A journal text (Windows-1251 bytes) as the screen shows it: longer than `longest` bytes, cut
// and marked with "…".
void AppendScreen(std::string_view bytes, int longest, std::string& out);
// The same as a QString.
QString ScreenText(std::string_view bytes, int longest);
// A number with at least `width` digits, zeros before it.
void AppendNumber(long value, std::string& out, int width = 0);
// "dd.mm.yyyy".
void AppendDate(const reading::TCalendarDate& date, std::string& out);
// "h:mm:ss": hours as many as there are, at least `hourWidth` digits of them.
void AppendClock(int seconds, std::string& out, int hourWidth = 2);

} // namespace viewer
