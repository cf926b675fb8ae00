/*
 * Turns selected attempts or a report into CSV bytes or an Excel workbook and writes the result to
 * a file. Attempts go from the table model to either format row by row, in the order of the given
 * rows. Reports, the grade sheet among them, are first laid out as a TReportTable, which one CSV
 * writer and one sheet writer then render. Both formats end in SaveWhole(), so the content is
 * complete in memory before the target file is touched, and a failed write comes out as a
 * std::runtime_error naming the path.
 */
#include "viewer/JournalExport.h"

#include "toolkit/WholeFile.h"

#include "viewer/AttemptColumns.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/ReportTable.h"
#include "viewer/SelectionSummary.h"
#include "viewer/XlsxWorkbook.h"

#include "platform/FileService.h"
#include "text/Windows1251.h"

#include <QDir>
#include <algorithm>
#include <stdexcept>
#include <string>

namespace viewer {
namespace {

std::runtime_error CannotWrite(const QString& path, const QString& why) {
    return std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(path), why)
                                  .toStdString());
}

// The bytes replace the file only when all of them are written and durable: a failed export
// leaves an earlier file as it was.
void SaveWhole(const QString& path, const QByteArray& bytes) {
    // An empty string means success; otherwise it is the reason, which goes into the message.
    const QString failure = toolkit::ReplaceFileWhole(path, bytes);
    if (!failure.isEmpty()) {
        throw CannotWrite(path, failure);
    }
}

// The workbook replaces the file only when all of it is written and durable.
void SaveBook(const QString& path, TXlsxWorkbook& book) {
    std::string bytes;
    try {
        bytes = book.Finish();
    } catch (const std::bad_alloc&) {
        throw CannotWrite(path, QStringLiteral("недостаточно памяти"));
    } catch (const std::runtime_error& failure) {
        throw CannotWrite(path, QString::fromUtf8(failure.what()));
    }
    // fromRawData() does not copy: the array points into bytes, which must stay alive and
    // unchanged until SaveWhole() returns.
    SaveWhole(path, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The CSV cell just written to `text` from `start` on, guarded where needed: quoted when it holds
// the separator or a quote, and a text that a spreadsheet would take for a formula kept a text.
void GuardCsvField(std::string& text, std::size_t start) {
    // A view into text itself, so the guarded copy is built apart and text is changed only at the
    // end. For example =A1;"x" becomes "'=A1;""x""": an apostrophe for the formula sign, outer
    // quotes for the separator, and inner quotes doubled.
    const std::string_view cell = std::string_view(text).substr(start);
    const bool formula =
        !cell.empty() && std::string_view("=+-@").find(cell.front()) != std::string_view::npos;
    // A plain loop: find_first_of asks memchr once for every byte.
    const bool quoted =
        std::any_of(cell.begin(), cell.end(), [](char c) { return c == ';' || c == '"'; });
    if (!formula && !quoted) {
        return;
    }
    std::string guarded = quoted ? "\"" : "";
    guarded += formula ? "'" : "";
    for (const char c : cell) {
        guarded += c;
        if (quoted && c == '"') {
            guarded += '"';
        }
    }
    guarded += quoted ? "\"" : "";
    text.replace(start, std::string::npos, guarded);
}

} // namespace

QByteArray CsvBytes(const TAttemptTableModel& model, const std::vector<int>& rows) {
    // Written as UTF-8 bytes straight away: an export of a hundred thousand attempts stays
    // within a few times the cost of converting the journal's bytes.
    std::string text = "\xEF\xBB\xBF";
    // An estimate of 256 bytes a row plus as much for the header, to spare repeated growing;
    // longer rows just make the string grow.
    text.reserve(static_cast<std::size_t>(rows.size()) * 256 + 256);
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        text += column > 0 ? ";" : "";
        const std::size_t start = text.size();
        text += TAttemptTableModel::ColumnTitle(column).toStdString();
        GuardCsvField(text, start);
    }
    text += "\r\n";
    for (int row : rows) {
        const reading::TRowTexts texts = model.Texts(row);
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            if (column > 0) {
                text += ';';
            }
            // The cell is appended straight to the output, and start marks where it begins, so
            // that the guard looks at this cell and not at the separators or cells before it.
            const std::size_t start = text.size();
            model.AppendCellText(row, texts, column, TAttemptTableModel::kLongestExportedText,
                                 text);
            GuardCsvField(text, start);
        }
        text += "\r\n";
    }
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

void WriteCsv(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows) {
    SaveWhole(path, CsvBytes(model, rows));
}

// The sheet of the totals: attempts, finished, the average grade, and each grade's count.
void AddSummarySheet(TXlsxWorkbook& book, const TSelectionSummary& summary) {
    using TStyle = TXlsxWorkbook::TStyle;
    TXlsxWorkbook::TSheetLook totals;
    totals.Widths = {{0, 0, 18}};
    totals.HeaderRow = false;
    book.BeginSheet("Сводка", totals);
    const auto pair = [&](const char* label, double value, TStyle style) {
        book.BeginRow();
        book.Text(0, label);
        book.Number(1, value, style);
    };
    pair("Попыток", summary.Attempts, TStyle::None);
    pair("Завершено", summary.Finished, TStyle::None);
    // Without graded attempts the average would divide by zero, so the label is then written with
    // no number beside it.
    if (summary.Graded > 0) {
        double sum = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            // Index i holds the count of grade i + 2. Counts 1, 0, 2, 1 add up to 2 + 0 + 8 + 5 =
            // 15, and over 4 graded attempts that is 3.75.
            sum += summary.GradeCounts[i] * static_cast<double>(i + 2);
        }
        pair("Средняя оценка", sum / summary.Graded, TStyle::TwoDecimals);
    } else {
        book.BeginRow();
        book.Text(0, "Средняя оценка");
    }
    // The first of these two rows stays empty and parts the totals from the table of grades.
    book.BeginRow();
    book.BeginRow();
    book.Text(0, "Оценка", TStyle::Bold);
    book.Text(1, "Попыток", TStyle::Bold);
    for (std::size_t i = 0; i < 4; ++i) {
        book.BeginRow();
        book.Number(0, static_cast<double>(i + 2));
        book.Number(1, summary.GradeCounts[i]);
    }
    book.EndSheet();
}

void WriteXlsx(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
               int attemptsPerSheet) {
    using TStyle = TXlsxWorkbook::TStyle;
    TXlsxWorkbook book;
    TXlsxWorkbook::TSheetLook look;
    look.Widths = {{0, 0, 16}, {2, 2, 34}, {3, 5, 14}, {9, 12, 12}};
    look.AutoFilter = true;
    int sheets = 0;
    // Closes the sheet before it, if there is one, then opens the next with its own header row.
    // The last sheet is therefore still open after the loop and is closed there.
    const auto newSheet = [&] {
        if (sheets > 0) {
            book.EndSheet();
        }
        ++sheets;
        book.BeginSheet(
            sheets == 1 ? std::string("Журнал") : "Журнал (" + std::to_string(sheets) + ")", look);
        book.BeginRow();
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            book.Text(column, TAttemptTableModel::ColumnTitle(column).toStdString(), TStyle::Bold);
        }
    };
    // Called before the loop, so an empty selection still gives a sheet with its headings.
    newSheet();
    std::string cell;
    for (int row : rows) {
        // Rows() includes the header, hence the comparison with > and not >=. With a limit of 2,
        // the header and two attempts make 3 rows, and the third attempt starts a new sheet.
        if (book.Rows() > static_cast<std::uint32_t>(attemptsPerSheet)) {
            newSheet();
        }
        book.BeginRow();
        const reading::TJournalRow& r = model.Row(row);
        // The row's texts are found once for all its cells.
        const reading::TRowTexts texts = model.Texts(row);
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            // A column may have no number function, and a function may give no value for this row.
            // In both cases the cell falls through to its text below.
            if (const auto number = AttemptColumn(column).SpreadsheetNumber; number != nullptr) {
                if (const std::optional<TCellNumber> value = number(r)) {
                    book.Number(column, value->Value, value->Style);
                    continue;
                }
            }
            cell.clear();
            model.AppendCellText(row, texts, column, TAttemptTableModel::kLongestExportedText,
                                 cell);
            // An empty text writes no cell at all.
            if (!cell.empty()) {
                book.Text(column, cell);
            }
        }
    }
    book.EndSheet();
    // The summary is computed from the same rows as the table, so its totals cover the selection
    // and not the whole journals.
    AddSummarySheet(book, TSelectionSummary::Of(model.Journals(), rows));
    SaveBook(path, book);
}

void WriteExport(const QString& path, const TAttemptTableModel& model,
                 const std::vector<int>& rows) {
    // The ending is compared without regard to case, so "MARKS.XLSX" is accepted; any other ending
    // fails before anything is built.
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        WriteXlsx(path, model, rows);
    } else if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        WriteCsv(path, model, rows);
    } else {
        throw std::runtime_error(
            QStringLiteral("Файл \"%1\": выгрузка бывает только в .xlsx или .csv")
                .arg(QDir::toNativeSeparators(path))
                .toStdString());
    }
}

QString GradeCellText(const reading::TGradeCell& cell) {
    if (cell.Attempts == 0) {
        return {};
    }
    // A negative Best marks a cell whose attempts have no grade: one such attempt gives "— (1)".
    const QString grades = cell.Best >= 0 ? QStringLiteral("%1 / %2").arg(cell.Best).arg(cell.Last)
                                          : QStringLiteral("—");
    return QStringLiteral("%1 (%2)").arg(grades).arg(cell.Attempts);
}

TReportTable GradeSheetReport(const reading::TGradeSheet& sheet, const QString& filterText,
                              TGradeSheetForm form) {
    const bool screen = form == TGradeSheetForm::Screen;
    // Group and student names are held in Windows-1251 and need converting, while the crossword
    // names below go through fromStdString() as UTF-8.
    const auto text = [](const std::string& cp1251) {
        return QString::fromStdString(text::Windows1251ToUtf8(cp1251));
    };
    TReportTable table;
    table.Title = QStringLiteral("Ведомость оценок");
    table.SheetName = QStringLiteral("Ведомость");
    table.Note = QStringLiteral("Лучшая / последняя оценка (попыток)%1")
                     .arg(filterText.isEmpty() ? QString() : QStringLiteral("; ") + filterText);
    table.Widths = {{1, 1, 34}};
    table.FrozenColumns = 2;
    table.Headers = QStringList{QStringLiteral("Группа"), QStringLiteral("Студент")};
    // The headings must stay in step with the cells pushed for each student below, and
    // student.Cells must follow the order of sheet.Crosswords. Three crosswords make 2 + 3 + 1 = 6
    // columns on screen and 2 + 9 + 1 = 12 in a file.
    for (const std::string& crossword : sheet.Crosswords) {
        const QString name = QString::fromStdString(crossword);
        if (screen) {
            table.Headers << name;
        } else {
            table.Headers << name + QStringLiteral(": лучшая")
                          << name + QStringLiteral(": последняя")
                          << name + QStringLiteral(": попыток");
        }
    }
    table.Headers << QStringLiteral("Средняя лучших");
    for (const reading::TGradeSheet::TStudent& student : sheet.Students) {
        std::vector<TReportCell> row = {{text(student.Group)}, {text(student.Name)}};
        for (const reading::TGradeCell& cell : student.Cells) {
            if (screen) {
                row.push_back(
                    {GradeCellText(cell), std::nullopt, TXlsxWorkbook::TStyle::None, true});
                continue;
            }
            // Pushes three cells whatever the values are, so later columns do not shift. With no
            // attempts all three are blank, not 0; with one ungraded attempt the negative grades
            // are blank and the count is 1.
            for (const int value : {cell.Best, cell.Last, cell.Attempts}) {
                row.push_back(value >= 0 && cell.Attempts > 0
                                  ? TReportCell{QString::number(value), value}
                                  : TReportCell{});
            }
        }
        // A negative mean stands for a student without one and leaves the cell blank. Otherwise
        // the cell carries both forms: the text "4,33" and the full number, which the file writers
        // prefer.
        const double mean = reading::TGradeSheet::MeanOfBest(student);
        row.push_back(mean >= 0 ? TReportCell{QString::number(mean, 'f', 2)
                                                  .replace(QLatin1Char('.'), QLatin1Char(',')),
                                              mean, TXlsxWorkbook::TStyle::TwoDecimals}
                                : TReportCell{});
        table.Rows.push_back(std::move(row));
    }
    return table;
}

void WriteGradeSheet(const QString& path, const reading::TGradeSheet& sheet) {
    // The File form gives every value its own column, and the empty filter text leaves the note
    // without its second part.
    WriteReportTable(path, GradeSheetReport(sheet, QString(), TGradeSheetForm::File));
}

namespace {

// A report table as CSV: UTF-8 with its mark, semicolons, numbers with a decimal comma.
std::string ReportCsv(const TReportTable& table) {
    std::string out = "\xEF\xBB\xBF";
    // Appends a value and guards it in place, for headings and cells alike.
    const auto field = [&out](const QString& value) {
        const std::size_t start = out.size();
        out += value.toStdString();
        GuardCsvField(out, start);
    };
    for (qsizetype i = 0; i < table.Headers.size(); ++i) {
        out += i > 0 ? ";" : "";
        field(table.Headers[i]);
    }
    out += "\r\n";
    for (const std::vector<TReportCell>& row : table.Rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out += i > 0 ? ";" : "";
            // A spreadsheet under Russian settings reads a decimal comma; a number shown to two
            // decimals is written so.
            const TReportCell& cell = row[i];
            // Other numbers use 'g' with 15 digits, which adds no trailing zeros: a grade stays
            // "5", while a mean of 4.3333 becomes "4,33". The comma needs no quoting, because
            // fields are parted by semicolons.
            const bool twoDecimals = cell.Style == TXlsxWorkbook::TStyle::TwoDecimals;
            field(cell.Number
                      ? QString::number(*cell.Number, twoDecimals ? 'f' : 'g', twoDecimals ? 2 : 15)
                            .replace(QLatin1Char('.'), QLatin1Char(','))
                      : cell.Text);
        }
        out += "\r\n";
    }
    return out;
}

// A report table as a workbook's sheet: the header in bold, numbers as numbers.
void WriteReportSheet(const TReportTable& table, TXlsxWorkbook& book) {
    TXlsxWorkbook::TSheetLook look;
    // Widths and frozen columns come from the table, so each report sets its own look and this
    // function stays common to them.
    look.Widths = table.Widths;
    look.FrozenColumns = table.FrozenColumns;
    // Excel allows 31 characters in a sheet's name.
    book.BeginSheet(
        (table.SheetName.isEmpty() ? table.Title : table.SheetName).left(31).toStdString(), look);
    book.BeginRow();
    for (qsizetype i = 0; i < table.Headers.size(); ++i) {
        book.Text(static_cast<int>(i), table.Headers[i].toStdString(), TXlsxWorkbook::TStyle::Bold);
    }
    for (const std::vector<TReportCell>& row : table.Rows) {
        book.BeginRow();
        for (std::size_t i = 0; i < row.size(); ++i) {
            const TReportCell& cell = row[i];
            const int column = static_cast<int>(i);
            // A number wins over the cell's text, which is then not written. A cell with neither
            // is skipped, and the column index keeps its neighbours in place.
            if (cell.Number) {
                book.Number(column, *cell.Number, cell.Style);
            } else if (!cell.Text.isEmpty()) {
                book.Text(column, cell.Text.toStdString(),
                          column == table.WideColumn ? TXlsxWorkbook::TStyle::Wrapped
                                                     : TXlsxWorkbook::TStyle::None);
            }
        }
    }
    book.EndSheet();
}

} // namespace

void WriteReportTable(const QString& path, const TReportTable& table) {
    // The ending is checked before any rendering, so a wrong name leaves the disk untouched.
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (!csv && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        throw std::runtime_error(QStringLiteral("Файл \"%1\": отчёт бывает только в .xlsx или .csv")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    }
    if (csv) {
        const std::string out = ReportCsv(table);
        SaveWhole(path, QByteArray(out.data(), static_cast<qsizetype>(out.size())));
        return;
    }
    TXlsxWorkbook book;
    WriteReportSheet(table, book);
    SaveBook(path, book);
}

} // namespace viewer
