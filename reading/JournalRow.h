#pragma once

#include "reading/CalendarDate.h"

#include <cstdint>
#include <string_view>

namespace reading {

enum class TRowKind : std::uint8_t {
    Attempt,   // a registration record, with or without its result record
    StrayLine, // a line that belongs to no attempt, shown as it is
};

// One row of the teacher's table: an attempt, or a line that fits no attempt. Texts are views of
// the journal's bytes (Windows-1251 as the trainer writes them, but any bytes at all), which
// whoever holds the rows keeps alive.
struct TJournalRow {
    TRowKind Kind = TRowKind::Attempt;
    std::uint32_t Source = 0;     // index of the file the row was read from
    std::uint32_t LineNumber = 0; // 1-based: the separator line of an attempt, or the stray line

    std::string_view StudentLine; // the identity line as written; for a stray row, the line itself
    // Filled only when the student line splits into exactly four words.
    bool HasNameParts = false;
    std::string_view Surname;
    std::string_view Name;
    std::string_view Patronymic;
    std::string_view Group;

    // The result record; all empty for an unfinished attempt.
    bool Finished = false;
    std::string_view CountText; // after "кол-во отвеченных "
    std::string_view GradeText; // the whole grade line, for example "Оценка 4"
    std::string_view DateText;  // after "Дата "
    std::string_view StartText; // after "Время начала "
    std::string_view EndText;   // after "Время окончания "

    // What the texts mean where they are understood; -1 or an invalid date where not.
    int Count = -1;
    int Grade = -1;
    TCalendarDate Date;
    int StartSecond = -1; // seconds since midnight
    int EndSecond = -1;
    int DurationSeconds = -1;

    // Same lines: the test for the same attempt found in two files.
    bool SameRecord(const TJournalRow& other) const {
        return Kind == other.Kind && Finished == other.Finished &&
               StudentLine == other.StudentLine && CountText == other.CountText &&
               GradeText == other.GradeText && DateText == other.DateText &&
               StartText == other.StartText && EndText == other.EndText;
    }
};

} // namespace reading
