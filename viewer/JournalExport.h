#pragma once

#include "reading/GradeSheet.h"
#include "viewer/ReportTable.h"

#include <QString>
#include <vector>

// The teacher's selection written for spreadsheet programs. `rows` are rows of the model, in
// the order to write them. Failures raise std::runtime_error with a message for the teacher.
namespace viewer {
class TAttemptTableModel;

// UTF-8 with a byte order mark, fields separated by semicolons, CR LF line ends: what
// spreadsheet programs under Russian settings open without asking.
QByteArray CsvBytes(const TAttemptTableModel& model, const std::vector<int>& rows);
void WriteCsv(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows);

// An Excel workbook: the table on the sheet "Журнал" with counts, grades and line numbers as
// numbers, dates as dates, times and durations as times; the summary on the sheet "Сводка".
// A sheet holds 1 048 576 rows, its header included: more attempts go on to further sheets,
// "Журнал (2)" and so on. (A smaller number only for tests.)
inline constexpr int kAttemptsPerSheet = 1048575;
void WriteXlsx(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
               int attemptsPerSheet = kAttemptsPerSheet);

// By the file name's ending: ".xlsx" or ".csv".
void WriteExport(const QString& path, const TAttemptTableModel& model,
                 const std::vector<int>& rows);

// The grade sheet: group and student, then for each crossword the best grade, the last grade and
// the number of attempts, and the mean of the best grades; by the ending, ".xlsx" (numbers as
// numbers) or ".csv".
void WriteGradeSheet(const QString& path, const reading::TGradeSheet& sheet);

// A report by the file name's ending: ".xlsx" (numbers as numbers) or ".csv".
void WriteReportTable(const QString& path, const TReportTable& table);

// The grade sheet as a report: on screen and paper each crossword's cell reads "5 / 3 (3)"; in a
// file each crossword has three columns of numbers.
enum class TGradeSheetForm { Screen, File };
TReportTable GradeSheetReport(const reading::TGradeSheet& sheet, const QString& filterText,
                              TGradeSheetForm form);

// A grade sheet's cell on screen and on paper: "5 / 3 (3)" for best 5, last 3, three attempts;
// "— (1)" where no attempt was graded; empty where there was none.
QString GradeCellText(const reading::TGradeCell& cell);

} // namespace viewer
