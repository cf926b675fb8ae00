/*
 * Defines how each column of the attempts table turns a journal row into cell text, a sort key
 * and, where it has one, a spreadsheet number. A small factory per column fills a TAttemptColumn
 * with captureless lambdas, and MakeColumns puts the results into an array indexed by the model's
 * column numbers. AttemptColumn hands out entries of that one shared array. Throughout, a negative
 * number means the value is not known: the text then falls back to what the journal holds or stays
 * empty, and the spreadsheet gets no number.
 */
#include "viewer/AttemptColumns.h"

#include "viewer/AttemptTableModel.h"
#include "viewer/CellText.h"

#include <array>

namespace viewer {
namespace {

using TStyle = TXlsxWorkbook::TStyle;

// A spreadsheet counts days from 30.12.1899; 1.1.1970 is its day 25569.
constexpr double kSpreadsheetDayOfUnixEpoch = 25569;
// A double, so that dividing whole seconds by it keeps the fraction of a day.
constexpr double kSecondsPerDay = 86400;

bool IsAttempt(const reading::TJournalRow& row) {
    return row.Kind == reading::TRowKind::Attempt;
}

// Cells showing the count, the clock times and the duration ask this, so stray lines and
// unfinished attempts leave them empty.
bool IsFinished(const reading::TJournalRow& row) {
    return IsAttempt(row) && row.Finished;
}

// A number as the journal holds it, or its text when it holds no number.
void AppendNumberOrText(int number, std::string_view text, const TCellSource& cell,
                        std::string& out) {
    // Zero is a number like any other; a negative value alone selects the text, which is limited
    // to cell.Longest.
    number >= 0 ? AppendNumber(number, out) : AppendScreen(text, cell.Longest, out);
}

std::optional<TCellNumber> SpreadsheetCount(int number) {
    if (number < 0) {
        return std::nullopt;
    }
    return TCellNumber{static_cast<double>(number), TStyle::None};
}

// Spreadsheets hold a time as a fraction of a day: 21600 seconds, six in the morning, becomes
// 0.25. Zero is midnight and stays a number.
std::optional<TCellNumber> SpreadsheetTime(int second, TStyle style) {
    if (second < 0) {
        return std::nullopt;
    }
    return TCellNumber{second / kSecondsPerDay, style};
}

TAttemptColumn FileColumn() {
    TAttemptColumn column{"Файл",
                          [](const TCellSource& cell, std::string& out) { out += cell.FileName; },
                          TColumnOrder::FileThenLine};
    return column;
}

TAttemptColumn LineColumn() {
    TAttemptColumn column{"Строка",
                          [](const TCellSource& cell, std::string& out) {
                              const reading::TJournalRow& row = cell.Row;
                              AppendNumber(row.LineNumber, out);
                              // A run of stray lines shows its first and last line.
                              if (!IsAttempt(row) && row.LineCount > 1) {
                                  // With LineNumber 12 and LineCount 3 the cell reads 12–14, as
                                  // the first line is itself one of the three.
                                  out += "\u2013";
                                  AppendNumber(row.LineNumber + row.LineCount - 1, out);
                              }
                          },
                          TColumnOrder::Line};
    // A spreadsheet is offered the first line alone, even for a run that the screen shows as a
    // range, so the column stays numeric.
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) -> std::optional<TCellNumber> {
        return TCellNumber{static_cast<double>(row.LineNumber), TStyle::None};
    };
    column.RightAligned = true;
    return column;
}

TAttemptColumn StudentColumn() {
    TAttemptColumn column{"Запись ученика",
                          [](const TCellSource& cell, std::string& out) {
                              AppendScreen(cell.Texts.StudentLine, cell.Longest, out);
                              // The first line of the run is already shown, so a run of three
                              // lines adds a remark counting 2 more.
                              if (!IsAttempt(cell.Row) && cell.Row.LineCount > 1) {
                                  out += " (и ещё строк: ";
                                  AppendNumber(cell.Row.LineCount - 1, out);
                                  out += ')';
                              }
                          },
                          TColumnOrder::Text};
    column.OrderText = [](const reading::TRowTexts& texts) -> std::optional<std::string_view> {
        return texts.StudentLine;
    };
    // The whole line is in its tooltip; the name parts beside it say the rest.
    column.WidestAtFirst = 240;
    return column;
}

// A part of the student line (surname, name, patronymic, group), shown and ordered when the line
// splits into its parts.
template <std::string_view reading::TRowTexts::*Part>
TAttemptColumn NamePartColumn(const char* title) {
    // Part is a template argument and not a captured variable, because TAttemptColumn holds plain
    // function pointers and a capturing lambda does not convert to one.
    return {title,
            [](const TCellSource& cell, std::string& out) {
                if (cell.Texts.HasNameParts) {
                    AppendScreen(cell.Texts.*Part, cell.Longest, out);
                }
            },
            TColumnOrder::Text,
            [](const reading::TRowTexts& texts) -> std::optional<std::string_view> {
                // Having no value differs from having an empty one: it tells the ordering that
                // this row has no such part at all.
                if (!texts.HasNameParts) {
                    return std::nullopt;
                }
                return texts.*Part;
            }};
}

TAttemptColumn CountColumn() {
    TAttemptColumn column{"Правильных",
                          [](const TCellSource& cell, std::string& out) {
                              if (IsFinished(cell.Row)) {
                                  AppendNumberOrText(cell.Row.Count, cell.Texts.CountText, cell,
                                                     out);
                              }
                          },
                          TColumnOrder::Number};
    // The raw value goes out, negative included, since the ordering itself reads a negative number
    // as not known.
    column.OrderNumber = [](const reading::TJournalRow& row) -> int { return row.Count; };
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) {
        return SpreadsheetCount(row.Count);
    };
    column.RightAligned = true;
    return column;
}

TAttemptColumn GradeColumn() {
    TAttemptColumn column{"Оценка",
                          [](const TCellSource& cell, std::string& out) {
                              // Three cases: an unfinished attempt gets the remark, a finished one
                              // its grade or the grade's text, and a stray line falls through both
                              // tests and leaves the cell empty.
                              if (IsAttempt(cell.Row) && !cell.Row.Finished) {
                                  out += "не завершена";
                              } else if (IsAttempt(cell.Row)) {
                                  AppendNumberOrText(cell.Row.Grade, cell.Texts.GradeText, cell,
                                                     out);
                              }
                          },
                          TColumnOrder::Number};
    column.OrderNumber = [](const reading::TJournalRow& row) -> int { return row.Grade; };
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) {
        return SpreadsheetCount(row.Grade);
    };
    column.RightAligned = true;
    column.WidestForm = "не завершена";
    return column;
}

TAttemptColumn DateColumn() {
    TAttemptColumn column{"Дата",
                          [](const TCellSource& cell, std::string& out) {
                              const reading::TJournalRow& row = cell.Row;
                              // An unfinished attempt without a valid date matches neither branch,
                              // so its cell stays empty instead of showing a bare sign.
                              if (IsAttempt(row) && !row.Finished && row.Date.Valid()) {
                                  // Not written: the best date the journal allows, marked as such.
                                  out += "≈ ";
                                  AppendDate(row.Date, out);
                              } else if (IsFinished(row)) {
                                  // A finished attempt whose date could not be read still shows
                                  // what the journal holds in its place.
                                  row.Date.Valid()
                                      ? AppendDate(row.Date, out)
                                      : AppendScreen(cell.Texts.DateText, cell.Longest, out);
                              }
                          },
                          TColumnOrder::Moment};
    // An unfinished attempt's date is a guess, exported as the table shows it.
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) -> std::optional<TCellNumber> {
        if (!row.Finished || !row.Date.Valid()) {
            return std::nullopt;
        }
        // Moves the day count from 1.1.1970 to the spreadsheet's own start: day 31 becomes 25600,
        // which is 1.2.1970.
        return TCellNumber{row.Date.DayNumber() + kSpreadsheetDayOfUnixEpoch, TStyle::Date};
    };
    column.WidestForm = "≈ 00.00.0000";
    return column;
}

// A time of day the record holds (start, end): as a clock, or its text when it is not one.
template <int reading::TJournalRow::*Second, std::string_view reading::TRowTexts::*Text>
TAttemptColumn ClockColumn(const char* title) {
    // Second and Text must name the same moment, start with start and end with end, because the
    // text stands in when the number is negative.
    TAttemptColumn column{title,
                          [](const TCellSource& cell, std::string& out) {
                              if (IsFinished(cell.Row)) {
                                  const int second = cell.Row.*Second;
                                  second >= 0 ? AppendClock(second, out)
                                              : AppendScreen(cell.Texts.*Text, cell.Longest, out);
                              }
                          },
                          TColumnOrder::Number};
    column.OrderNumber = [](const reading::TJournalRow& row) -> int { return row.*Second; };
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) {
        return SpreadsheetTime(row.*Second, TStyle::Time);
    };
    column.WidestForm = "00:00:00";
    return column;
}

TAttemptColumn DurationColumn() {
    TAttemptColumn column{"Длительность",
                          [](const TCellSource& cell, std::string& out) {
                              // A duration is worked out from the row and has no text to fall back
                              // on, so a negative one leaves the cell empty.
                              if (IsFinished(cell.Row) && cell.Row.DurationSeconds() >= 0) {
                                  AppendClock(cell.Row.DurationSeconds(), out, 1);
                              }
                          },
                          TColumnOrder::Number};
    column.OrderNumber = [](const reading::TJournalRow& row) -> int {
        return row.DurationSeconds();
    };
    column.SpreadsheetNumber = [](const reading::TJournalRow& row) -> std::optional<TCellNumber> {
        if (!row.Finished) {
            return std::nullopt;
        }
        // A negative duration gives no number here either. 5400 seconds, an hour and a half,
        // becomes 0.0625 of a day.
        return SpreadsheetTime(row.DurationSeconds(), TStyle::Duration);
    };
    column.RightAligned = true;
    column.WidestForm = "00:00:00";
    return column;
}

// No order function is set, because this order kind already names its keys: the crossword and then
// the moment.
TAttemptColumn CrosswordColumn() {
    return {"Кроссворд", [](const TCellSource& cell, std::string& out) { out += cell.Crossword; },
            TColumnOrder::CrosswordThenMoment};
}

TAttemptColumn ComputerColumn() {
    return {"Компьютер", [](const TCellSource& cell, std::string& out) { out += cell.Computer; },
            TColumnOrder::ComputerThenMoment};
}

using TColumns = std::array<TAttemptColumn, TAttemptTableModel::ColumnCount>;

TColumns MakeColumns() {
    using T = TAttemptTableModel;
    // Each entry is placed by its enumerator, so the order of these lines does not matter. An
    // enumerator left without a line would keep an empty column whose Title and AppendText are
    // null, and calling that AppendText would crash.
    TColumns columns{};
    columns[T::FileColumn] = FileColumn();
    columns[T::LineColumn] = LineColumn();
    columns[T::StudentColumn] = StudentColumn();
    columns[T::SurnameColumn] = NamePartColumn<&reading::TRowTexts::Surname>("Фамилия");
    columns[T::NameColumn] = NamePartColumn<&reading::TRowTexts::Name>("Имя");
    columns[T::PatronymicColumn] = NamePartColumn<&reading::TRowTexts::Patronymic>("Отчество");
    columns[T::GroupColumn] = NamePartColumn<&reading::TRowTexts::Group>("Группа");
    columns[T::CountColumn] = CountColumn();
    columns[T::GradeColumn] = GradeColumn();
    columns[T::DateColumn] = DateColumn();
    columns[T::StartColumn] =
        ClockColumn<&reading::TJournalRow::StartSecond, &reading::TRowTexts::StartText>("Начало");
    columns[T::EndColumn] =
        ClockColumn<&reading::TJournalRow::EndSecond, &reading::TRowTexts::EndText>("Окончание");
    columns[T::DurationColumn] = DurationColumn();
    columns[T::CrosswordColumn] = CrosswordColumn();
    columns[T::ComputerColumn] = ComputerColumn();
    return columns;
}

} // namespace

// The array is built on the first call, once even if several threads arrive together, and the
// returned reference stays valid until the program exits. A negative column turns into a huge
// index in the cast, so at() throws std::out_of_range for it just as for one past the end.
const TAttemptColumn& AttemptColumn(int column) {
    static const TColumns columns = MakeColumns();
    return columns.at(static_cast<std::size_t>(column));
}

} // namespace viewer
