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
    TRowKind kind = TRowKind::Attempt;
    std::uint32_t source = 0;     // index of the file the row was read from
    std::uint32_t lineNumber = 0; // 1-based: the separator line of an attempt, or the stray line

    std::string_view studentLine; // the identity line as written; for a stray row, the line itself
    // Filled only when the student line splits into exactly four words.
    bool hasNameParts = false;
    std::string_view surname;
    std::string_view name;
    std::string_view patronymic;
    std::string_view group;

    // The result record; all empty for an unfinished attempt.
    bool finished = false;
    std::string_view countText; // after "кол-во отвеченных "
    std::string_view gradeText; // the whole grade line, for example "Оценка 4"
    std::string_view dateText;  // after "Дата "
    std::string_view startText; // after "Время начала "
    std::string_view endText;   // after "Время окончания "

    // What the texts mean where they are understood; -1 or an invalid date where not.
    int count = -1;
    int grade = -1;
    TCalendarDate date;
    int startSecond = -1; // seconds since midnight
    int endSecond = -1;
    int durationSeconds = -1;

    // Same lines: the test for the same attempt found in two files.
    bool SameRecord(const TJournalRow& other) const {
        return kind == other.kind && finished == other.finished &&
               studentLine == other.studentLine && countText == other.countText &&
               gradeText == other.gradeText && dateText == other.dateText &&
               startText == other.startText && endText == other.endText;
    }
};

} // namespace reading
