#include "viewer/JournalExport.h"

#include "toolkit/WholeFile.h"

#include "viewer/AttemptTableModel.h"
#include "viewer/ReportTable.h"
#include "viewer/SelectionSummary.h"

#include "platform/CodePage.h"
#include "platform/FileService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <xlsxwriter.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace viewer {
namespace {

using TColumn = TAttemptTableModel::TColumn;

std::runtime_error CannotWrite(const QString& path, const QString& why) {
    return std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(path), why)
                                  .toStdString());
}

// The system's own words for a failure, in the user's language.
QString LastSystemError(int code) {
    return code != 0 ? QString::fromStdString(platform::SystemErrorText(code))
                     : QStringLiteral("ошибка записи");
}

// Numbers written by the C library follow LC_NUMERIC, which Qt sets from the user's settings: a
// Russian computer would write "0,418" where a spreadsheet reads only "0.418".
class TCNumbers {
  public:
    TCNumbers() {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        before_ = current != nullptr ? current : "C";
        std::setlocale(LC_NUMERIC, "C");
    }
    ~TCNumbers() { std::setlocale(LC_NUMERIC, before_.c_str()); }
    TCNumbers(const TCNumbers&) = delete;
    TCNumbers& operator=(const TCNumbers&) = delete;

  private:
    std::string before_;
};

// libxlsxwriter reports its failures on the error stream too, in English: the viewer says them
// itself, in the user's language.
class TLibraryQuiet {
  public:
    TLibraryQuiet() {
        std::fflush(stderr);
        saved_ = ::dup(2);
#ifdef _WIN32
        const int quiet = ::_open("NUL", _O_WRONLY);
#else
        const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
#endif
        if (saved_ >= 0 && quiet >= 0) {
            ::dup2(quiet, 2);
        }
        if (quiet >= 0) {
            ::close(quiet);
        }
    }
    ~TLibraryQuiet() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, 2);
            ::close(saved_);
        }
    }
    TLibraryQuiet(const TLibraryQuiet&) = delete;
    TLibraryQuiet& operator=(const TLibraryQuiet&) = delete;

  private:
    int saved_ = -1;
};

QString LibraryErrorText(lxw_error error, int code) {
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("недостаточно памяти");
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        return LastSystemError(code);
    default:
        return QStringLiteral("внутренняя ошибка записи книги Excel (%1)").arg(int(error));
    }
}

// The bytes replace the file only when all of them are written and durable: a failed export
// leaves an earlier file as it was.
void SaveWhole(const QString& path, const QByteArray& bytes) {
    const QString failure = toolkit::ReplaceFileWhole(path, bytes);
    if (!failure.isEmpty()) {
        throw CannotWrite(path, failure);
    }
}

#ifdef _WIN32
// libxlsxwriter opens its file with the C library, which on Windows takes names in the ANSI code
// page: a path that page cannot hold is reached through its short name.
QByteArray LibraryFileName(const QString& path) {
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QByteArray ansi = native.toLocal8Bit();
    if (QString::fromLocal8Bit(ansi) == native) {
        return ansi;
    }
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD n =
        ::GetShortPathNameW(reinterpret_cast<const wchar_t*>(native.utf16()), shortPath, MAX_PATH);
    const QString shortened = QString::fromWCharArray(shortPath, static_cast<qsizetype>(n));
    const QByteArray shortAnsi = shortened.toLocal8Bit();
    if (n == 0 || n >= MAX_PATH || QString::fromLocal8Bit(shortAnsi) != shortened) {
        throw CannotWrite(path, QStringLiteral("в имени папки временных файлов есть знаки, "
                                               "которых нет в кодовой странице Windows"));
    }
    return shortAnsi;
}
#else
QByteArray LibraryFileName(const QString& path) {
    return QFile::encodeName(path);
}
#endif

// A workbook written into a temporary file, whose bytes then replace the target whole.
class Workbook {
  public:
    explicit Workbook(const QString& path)
        : path_(path),
          temporary_(QDir::temp().filePath(QStringLiteral("vitamin-journal-XXXXXX.xlsx"))) {
        errno = 0;
        if (!temporary_.open()) {
            throw CannotWrite(path, LastSystemError(errno));
        }
        temporary_.close();
        lxw_workbook_options options{};
        workbook_ = workbook_new_opt(LibraryFileName(temporary_.fileName()).constData(), &options);
        if (workbook_ == nullptr) {
            throw CannotWrite(path, QStringLiteral("недостаточно памяти"));
        }
    }
    ~Workbook() {
        if (workbook_ != nullptr) {
            const TLibraryQuiet quiet;
            workbook_close(workbook_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return workbook_; }
    void Close() {
        lxw_error error = LXW_NO_ERROR;
        int code = 0;
        {
            const platform::TFileSizeSignalHeld held;
            const TCNumbers numbers;
            const TLibraryQuiet quiet;
            errno = 0;
            error = workbook_close(workbook_);
            code = errno;
        }
        workbook_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw CannotWrite(path_, LibraryErrorText(error, code));
        }
        QFile written(temporary_.fileName());
        errno = 0;
        if (!written.open(QIODevice::ReadOnly)) {
            throw CannotWrite(path_, LastSystemError(errno));
        }
        SaveWhole(path_, written.readAll());
    }

  private:
    QString path_;
    QTemporaryFile temporary_;
    lxw_workbook* workbook_ = nullptr;
};

lxw_format* NumberFormat(lxw_workbook* workbook, const char* pattern) {
    lxw_format* format = workbook_add_format(workbook);
    format_set_num_format(format, pattern);
    return format;
}

// 1 January 1970 in Excel's count of days.
constexpr double kExcelDayOfUnixEpoch = 25569;

} // namespace

namespace {

// The CSV cell just written to `text` from `start` on, guarded where needed: quoted when it holds
// the separator or a quote, and a text that a spreadsheet would take for a formula kept a text.
void GuardCsvField(std::string& text, std::size_t start) {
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

void WriteXlsx(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
               int attemptsPerSheet) {
    Workbook workbook(path);
    lxw_workbook* book = workbook.get();
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = NumberFormat(book, "dd.mm.yyyy");
    lxw_format* time = NumberFormat(book, "hh:mm:ss");
    lxw_format* duration = NumberFormat(book, "[h]:mm:ss");

    lxw_worksheet* sheet = nullptr;
    lxw_row_t at = 0;
    int sheets = 0;
    // The sheet written so far gets its filter over the rows it holds.
    const auto finishSheet = [&] {
        if (sheet != nullptr && at > 1) {
            worksheet_autofilter(sheet, 0, 0, at - 1, TAttemptTableModel::ColumnCount - 1);
        }
    };
    const auto newSheet = [&] {
        finishSheet();
        ++sheets;
        const QByteArray name =
            sheets == 1 ? QByteArray("Журнал") : QStringLiteral("Журнал (%1)").arg(sheets).toUtf8();
        sheet = workbook_add_worksheet(book, name.constData());
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                                   TAttemptTableModel::ColumnTitle(column).toUtf8().constData(),
                                   bold);
        }
        worksheet_freeze_panes(sheet, 1, 0);
        worksheet_set_column(sheet, 0, 0, 16, nullptr);
        worksheet_set_column(sheet, 2, 2, 34, nullptr);
        worksheet_set_column(sheet, 3, 5, 14, nullptr);
        worksheet_set_column(sheet, 9, 12, 12, nullptr);
        // On paper: A4 landscape, all columns on one page's width, the header on every page.
        worksheet_set_paper(sheet, 9);
        worksheet_set_landscape(sheet);
        worksheet_fit_to_pages(sheet, 1, 0);
        worksheet_repeat_rows(sheet, 0, 0);
        at = 1;
    };
    newSheet();
    for (int row : rows) {
        if (at > static_cast<lxw_row_t>(attemptsPerSheet)) {
            newSheet();
        }
        const reading::TJournalRow& r = model.Row(row);
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            const auto col = static_cast<lxw_col_t>(column);
            const auto number = [&](double value, lxw_format* format) {
                worksheet_write_number(sheet, at, col, value, format);
            };
            switch (column) {
            case TColumn::LineColumn:
                number(r.LineNumber, nullptr);
                continue;
            case TColumn::CountColumn:
                if (r.Count >= 0) {
                    number(r.Count, nullptr);
                    continue;
                }
                break;
            case TColumn::GradeColumn:
                if (r.Grade >= 0) {
                    number(r.Grade, nullptr);
                    continue;
                }
                break;
            case TColumn::DateColumn:
                // An unfinished attempt's date is a guess, written as the table shows it.
                if (r.Finished && r.Date.Valid()) {
                    number(r.Date.DayNumber() + kExcelDayOfUnixEpoch, date);
                    continue;
                }
                break;
            case TColumn::StartColumn:
                if (r.StartSecond >= 0) {
                    number(r.StartSecond / 86400.0, time);
                    continue;
                }
                break;
            case TColumn::EndColumn:
                if (r.EndSecond >= 0) {
                    number(r.EndSecond / 86400.0, time);
                    continue;
                }
                break;
            case TColumn::DurationColumn:
                if (r.Finished && r.DurationSeconds() >= 0) {
                    number(r.DurationSeconds() / 86400.0, duration);
                    continue;
                }
                break;
            default:
                break;
            }
            const QString text =
                model.CellText(row, column, TAttemptTableModel::kLongestExportedText);
            if (!text.isEmpty()) {
                worksheet_write_string(sheet, at, col, text.toUtf8().constData(), nullptr);
            }
        }
        ++at;
    }
    finishSheet();

    const TSelectionSummary summary = TSelectionSummary::Of(model.Journals(), rows);
    lxw_worksheet* totals = workbook_add_worksheet(book, "Сводка");
    const auto pair = [&](lxw_row_t row, const char* label, double value, lxw_format* format) {
        worksheet_write_string(totals, row, 0, label, nullptr);
        worksheet_write_number(totals, row, 1, value, format);
    };
    pair(0, "Попыток", summary.Attempts, nullptr);
    pair(1, "Завершено", summary.Finished, nullptr);
    if (summary.Graded > 0) {
        double sum = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            sum += summary.GradeCounts[i] * static_cast<double>(i + 2);
        }
        pair(2, "Средняя оценка", sum / summary.Graded, NumberFormat(book, "0.00"));
    } else {
        worksheet_write_string(totals, 2, 0, "Средняя оценка", nullptr);
    }
    worksheet_write_string(totals, 4, 0, "Оценка", bold);
    worksheet_write_string(totals, 4, 1, "Попыток", bold);
    for (std::size_t i = 0; i < 4; ++i) {
        worksheet_write_number(totals, static_cast<lxw_row_t>(5 + i), 0, static_cast<double>(i + 2),
                               nullptr);
        worksheet_write_number(totals, static_cast<lxw_row_t>(5 + i), 1, summary.GradeCounts[i],
                               nullptr);
    }
    worksheet_set_column(totals, 0, 0, 18, nullptr);
    workbook.Close();
}

void WriteExport(const QString& path, const TAttemptTableModel& model,
                 const std::vector<int>& rows) {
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
    const QString grades = cell.Best >= 0 ? QStringLiteral("%1 / %2").arg(cell.Best).arg(cell.Last)
                                          : QStringLiteral("—");
    return QStringLiteral("%1 (%2)").arg(grades).arg(cell.Attempts);
}

void WriteGradeSheet(const QString& path, const reading::TGradeSheet& sheet) {
    // The titles and, per student, the cells: a number where there is one (-1 for none).
    std::vector<std::string> titles = {"Группа", "Студент"};
    for (const std::string& crossword : sheet.Crosswords) {
        titles.push_back(crossword + ": лучшая");
        titles.push_back(crossword + ": последняя");
        titles.push_back(crossword + ": попыток");
    }
    titles.push_back("Средняя лучших");
    const auto text = [](const std::string& cp1251) { return platform::Windows1251ToUtf8(cp1251); };
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (!csv && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        throw std::runtime_error(
            QStringLiteral("Файл \"%1\": ведомость бывает только в .xlsx или .csv")
                .arg(QDir::toNativeSeparators(path))
                .toStdString());
    }
    if (csv) {
        std::string out = "\xEF\xBB\xBF";
        const auto field = [&out](const std::string& value) {
            const std::size_t start = out.size();
            out += value;
            GuardCsvField(out, start);
        };
        for (std::size_t i = 0; i < titles.size(); ++i) {
            out += i > 0 ? ";" : "";
            field(titles[i]);
        }
        out += "\r\n";
        for (const reading::TGradeSheet::TStudent& student : sheet.Students) {
            field(text(student.Group));
            out += ';';
            field(text(student.Name));
            for (const reading::TGradeCell& cell : student.Cells) {
                for (const int value : {cell.Best, cell.Last, cell.Attempts}) {
                    out += ';';
                    out += value >= 0 && cell.Attempts > 0 ? std::to_string(value) : "";
                }
            }
            out += ';';
            const double mean = reading::TGradeSheet::MeanOfBest(student);
            out += mean >= 0 ? QString::number(mean, 'f', 2).replace('.', ',').toStdString() : "";
            out += "\r\n";
        }
        SaveWhole(path, QByteArray(out.data(), static_cast<qsizetype>(out.size())));
        return;
    }
    Workbook workbook(path);
    lxw_workbook* book = workbook.get();
    lxw_worksheet* page = workbook_add_worksheet(book, "Ведомость");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* twoDigits = NumberFormat(book, "0.00");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        worksheet_write_string(page, 0, static_cast<lxw_col_t>(i), titles[i].c_str(), bold);
    }
    worksheet_freeze_panes(page, 1, 2);
    lxw_row_t at = 1;
    for (const reading::TGradeSheet::TStudent& student : sheet.Students) {
        worksheet_write_string(page, at, 0, text(student.Group).c_str(), nullptr);
        worksheet_write_string(page, at, 1, text(student.Name).c_str(), nullptr);
        lxw_col_t column = 2;
        for (const reading::TGradeCell& cell : student.Cells) {
            for (const int value : {cell.Best, cell.Last, cell.Attempts}) {
                if (value >= 0 && cell.Attempts > 0) {
                    worksheet_write_number(page, at, column, value, nullptr);
                }
                ++column;
            }
        }
        const double mean = reading::TGradeSheet::MeanOfBest(student);
        if (mean >= 0) {
            worksheet_write_number(page, at, column, mean, twoDigits);
        }
        ++at;
    }
    worksheet_set_column(page, 1, 1, 34, nullptr);
    worksheet_set_paper(page, 9);
    worksheet_set_landscape(page);
    worksheet_fit_to_pages(page, 1, 0);
    worksheet_repeat_rows(page, 0, 0);
    workbook.Close();
}

void WriteReportTable(const QString& path, const TReportTable& table) {
    const bool csv = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    if (!csv && !path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        throw std::runtime_error(QStringLiteral("Файл \"%1\": отчёт бывает только в .xlsx или .csv")
                                     .arg(QDir::toNativeSeparators(path))
                                     .toStdString());
    }
    if (csv) {
        std::string out = "\xEF\xBB\xBF";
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
                // A spreadsheet under Russian settings reads a decimal comma.
                field(row[i].Number ? QString::number(*row[i].Number, 'g', 15)
                                          .replace(QLatin1Char('.'), QLatin1Char(','))
                                    : row[i].Text);
            }
            out += "\r\n";
        }
        SaveWhole(path, QByteArray(out.data(), static_cast<qsizetype>(out.size())));
        return;
    }
    Workbook workbook(path);
    lxw_workbook* book = workbook.get();
    // Excel allows 31 characters in a sheet's name.
    lxw_worksheet* page = workbook_add_worksheet(book, table.Title.left(31).toUtf8().constData());
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* wrapped = workbook_add_format(book);
    format_set_text_wrap(wrapped);
    std::map<std::string, lxw_format*> formats;
    for (qsizetype i = 0; i < table.Headers.size(); ++i) {
        worksheet_write_string(page, 0, static_cast<lxw_col_t>(i),
                               table.Headers[i].toUtf8().constData(), bold);
    }
    worksheet_freeze_panes(page, 1, 0);
    lxw_row_t at = 1;
    for (const std::vector<TReportCell>& row : table.Rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const TReportCell& cell = row[i];
            const auto column = static_cast<lxw_col_t>(i);
            if (cell.Number) {
                lxw_format* format = nullptr;
                if (cell.NumberFormat != nullptr) {
                    lxw_format*& known = formats[cell.NumberFormat];
                    known = known != nullptr ? known : NumberFormat(book, cell.NumberFormat);
                    format = known;
                }
                worksheet_write_number(page, at, column, *cell.Number, format);
            } else if (!cell.Text.isEmpty()) {
                worksheet_write_string(page, at, column, cell.Text.toUtf8().constData(),
                                       static_cast<int>(i) == table.WideColumn ? wrapped : nullptr);
            }
        }
        ++at;
    }
    if (table.WideColumn >= 0) {
        const auto wide = static_cast<lxw_col_t>(table.WideColumn);
        worksheet_set_column(page, wide, wide, 60, nullptr);
    }
    worksheet_set_paper(page, 9);
    worksheet_set_landscape(page);
    worksheet_fit_to_pages(page, 1, 0);
    worksheet_repeat_rows(page, 0, 0);
    workbook.Close();
}

} // namespace viewer
