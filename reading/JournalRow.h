#pragma once

#include "journal/AttemptRecord.h"
#include "reading/CalendarDate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace reading {

enum class TRowKind : std::uint8_t {
    Attempt,    // a registration record, with or without its result record
    StrayLines, // a run of lines that belong to no attempt, shown as they are
};

// Where an attempt's date comes from. An unfinished attempt has no date line: it gets the best
// date its journal allows, and says so.
enum class TDateOrigin : std::uint8_t {
    Written,     // its own "Дата" line (Date is invalid when that text is not understood)
    NextAttempt, // the date of the next finished attempt in the same file
    FileTime,    // the day the file was last written: nothing finished after it
    Unknown,
};

// A span of a journal's bytes.
struct TByteSpan {
    std::uint32_t Offset = 0;
    std::uint32_t Length = 0;

    std::string_view In(std::string_view bytes) const { return bytes.substr(Offset, Length); }
};

// One row of the teacher's table: an attempt, or a run of lines that fits no attempt. Texts are
// spans of the journal's bytes (Windows-1251 as the trainer writes them, but any bytes at
// all), which whoever holds the rows keeps; TextsOf resolves them. The row stays small, since a
// journal holds one for every attempt.
struct TJournalRow {
    TRowKind Kind = TRowKind::Attempt;
    bool Finished = false;
    TDateOrigin DateOrigin = TDateOrigin::Unknown;
    std::int8_t Grade = -1;  // where the grade line is understood
    std::int16_t Count = -1; // where the count is understood
    // Closed before any check ("Кол-во", "Оценка" without a number): counted as 0 right and
    // grade 2, as the trainer's grading gives for no right answer.
    bool DerivedResult = false;
    std::int16_t QuestionCount = -1; // where the record tells each question
    std::uint32_t Source = 0;        // index of the file the row was read from
    std::uint32_t LineNumber = 0;    // 1-based: the separator line of an attempt, or the first line
    std::uint32_t LineCount = 1;     // lines of a stray run
    TByteSpan StudentLine;           // the identity line; for a stray run, its first line
    TByteSpan Result;                // the five result lines, breaks between them included
    TByteSpan Questions;             // the line of each question's outcome, where written
    TCalendarDate Date;              // see DateOrigin
    std::int32_t StartSecond = -1;   // seconds since midnight, where understood
    std::int32_t EndSecond = -1;
    std::int32_t SortSecond = 0; // the start, or for an unfinished attempt the best guess

    // An attempt that passes midnight ends on the next day; -1 where not understood.
    int DurationSeconds() const;
    // Seconds since 1970-01-01 of the date and SortSecond, for ordering attempts in time.
    long long Moment() const {
        return static_cast<long long>(Date.DayNumber()) * 86400 + SortSecond;
    }
};

// The texts of a row, as views of its journal's bytes.
struct TRowTexts {
    std::string_view StudentLine;
    // Filled only when the student line splits (NameParts).
    bool HasNameParts = false;
    std::string_view Surname;
    std::string_view Name;
    std::string_view Patronymic;
    std::string_view Group;
    // The result record; all empty for an unfinished attempt.
    std::string_view CountText;     // after "кол-во отвеченных "
    std::string_view GradeText;     // the whole grade line, for example "Оценка 4"
    std::string_view DateText;      // after "Дата "
    std::string_view StartText;     // after "Время начала "
    std::string_view EndText;       // after "Время окончания "
    std::string_view QuestionsLine; // the whole "Вопросов" line, or empty

    // The result record's texts as the record reads them.
    journal::record::TResultTexts ResultTexts() const {
        return {CountText, GradeText, DateText, StartText, EndText, QuestionsLine};
    }

    // Same lines: the test for the same finished attempt found in two files.
    bool SameRecord(const TRowTexts& other) const {
        return StudentLine == other.StudentLine && CountText == other.CountText &&
               GradeText == other.GradeText && DateText == other.DateText &&
               StartText == other.StartText && EndText == other.EndText &&
               QuestionsLine == other.QuestionsLine;
    }
};

// `bytes` are those of the row's journal (Windows-1251, as the loader keeps them).
TRowTexts TextsOf(const TJournalRow& row, std::string_view bytes);

// Surname, name, patronymic and group of a student line (Windows-1251). Four words are the four
// fields, as before. Otherwise the group is the last word and holds a digit, with a short word of
// capitals before it when it is only digits ("Ф 101"); two words left are surname and name (no
// patronymic; a double blank, a field left empty, leaves it unknown), four a patronymic of two
// words ending in "оглы", "кызы", "гызы", "улы" or "уулу". nullopt for a line the rule cannot
// split: three to six words at most.
std::optional<std::array<std::string_view, 4>> NameParts(std::string_view studentLine);

} // namespace reading
