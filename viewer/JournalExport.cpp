#include "viewer/JournalExport.h"

#include "viewer/AttemptTableModel.h"
#include "viewer/SelectionSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>
#include <xlsxwriter.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace viewer {
namespace {

using TColumn = TAttemptTableModel::TColumn;

// A text that a spreadsheet program would take for a formula is kept as text: a student line
// such as "=HYPERLINK(...)" must not run anything on the teacher's computer.
QString WithoutFormula(const QString& text) {
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front())) {
        return QLatin1Char('\'') + text;
    }
    return text;
}

QString CsvField(const QString& text) {
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"'))) {
        QString quoted = text;
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

std::runtime_error CannotWrite(const QString& path, const QString& why) {
    return std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\". %2")
                                  .arg(QDir::toNativeSeparators(path), why)
                                  .toStdString());
}

std::vector<const reading::TJournalRow*> RowsOf(const TAttemptTableModel& model,
                                                const std::vector<int>& rows) {
    std::vector<const reading::TJournalRow*> pointers;
    pointers.reserve(rows.size());
    for (int row : rows) {
        pointers.push_back(&model.Row(row));
    }
    return pointers;
}

#ifdef _WIN32
// libxlsxwriter opens its file with the C library, which on Windows takes names in the ANSI code
// page. A name that page cannot hold is written under a plain temporary name in the same folder
// (reached through its short name) and then renamed.
QByteArray LibraryFileName(const QString& path, QString& temporary) {
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QByteArray ansi = native.toLocal8Bit();
    if (QString::fromLocal8Bit(ansi) == native) {
        return ansi;
    }
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    wchar_t shortFolder[MAX_PATH] = {};
    const DWORD n = ::GetShortPathNameW(reinterpret_cast<const wchar_t*>(folder.utf16()),
                                        shortFolder, MAX_PATH);
    const QString name =
        QStringLiteral("vitamin-journal-%1.tmp").arg(QCoreApplication::applicationPid());
    const QString shortPath =
        QString::fromWCharArray(shortFolder, static_cast<qsizetype>(n)) + '\\' + name;
    const QByteArray shortAnsi = shortPath.toLocal8Bit();
    if (n == 0 || n >= MAX_PATH || QString::fromLocal8Bit(shortAnsi) != shortPath) {
        throw CannotWrite(path, QStringLiteral("В имени папки есть знаки, которых нет в кодовой "
                                               "странице Windows"));
    }
    temporary = QFileInfo(path).absolutePath() + '/' + name;
    return shortAnsi;
}
#else
QByteArray LibraryFileName(const QString& path, QString&) {
    return path.toUtf8();
}
#endif

// Owns a workbook until it is closed.
class Workbook {
  public:
    explicit Workbook(const QString& path) : path_(path) {
        const QByteArray name = LibraryFileName(path, temporary_);
        lxw_workbook_options options{};
        workbook_ = workbook_new_opt(name.constData(), &options);
        if (workbook_ == nullptr) {
            throw CannotWrite(path, QStringLiteral("Недостаточно памяти"));
        }
    }
    ~Workbook() {
        if (workbook_ != nullptr) {
            workbook_close(workbook_);
        }
        if (!temporary_.isEmpty()) {
            QFile::remove(temporary_);
        }
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return workbook_; }
    void Close() {
        const lxw_error error = workbook_close(workbook_);
        workbook_ = nullptr;
        if (error != LXW_NO_ERROR) {
            throw CannotWrite(path_, QString::fromUtf8(lxw_strerror(error)));
        }
        if (!temporary_.isEmpty()) {
            QFile::remove(path_);
            if (!QFile::rename(temporary_, path_)) {
                throw CannotWrite(path_, QStringLiteral("Не удалось переименовать \"%1\"")
                                             .arg(QDir::toNativeSeparators(temporary_)));
            }
            temporary_.clear();
        }
    }

  private:
    QString path_;
    QString temporary_; // the name written under, when it is not path_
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

QByteArray CsvBytes(const TAttemptTableModel& model, const std::vector<int>& rows) {
    QString text;
    const auto line = [&text](const QStringList& fields) {
        text += fields.join(QLatin1Char(';'));
        text += QStringLiteral("\r\n");
    };
    QStringList header;
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        header << TAttemptTableModel::ColumnTitle(column);
    }
    line(header);
    for (int row : rows) {
        QStringList fields;
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            fields << CsvField(WithoutFormula(model.CellText(row, column)));
        }
        line(fields);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void WriteCsv(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw CannotWrite(path, file.errorString());
    }
    file.write(CsvBytes(model, rows));
    if (!file.commit()) {
        throw CannotWrite(path, file.errorString());
    }
}

void WriteXlsx(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows) {
    Workbook workbook(path);
    lxw_workbook* book = workbook.get();
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Журнал");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_format* date = NumberFormat(book, "dd.mm.yyyy");
    lxw_format* time = NumberFormat(book, "hh:mm:ss");
    lxw_format* duration = NumberFormat(book, "[h]:mm:ss");

    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                               TAttemptTableModel::ColumnTitle(column).toUtf8().constData(), bold);
    }
    worksheet_freeze_panes(sheet, 1, 0);
    lxw_row_t at = 1;
    for (int row : rows) {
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
                if (r.Date.Valid()) {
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
                if (r.DurationSeconds >= 0) {
                    number(r.DurationSeconds / 86400.0, duration);
                    continue;
                }
                break;
            default:
                break;
            }
            const QString text = model.CellText(row, column);
            if (!text.isEmpty()) {
                worksheet_write_string(sheet, at, col, text.toUtf8().constData(), nullptr);
            }
        }
        ++at;
    }
    worksheet_set_column(sheet, 0, 0, 16, nullptr);
    worksheet_set_column(sheet, 2, 2, 34, nullptr);
    worksheet_set_column(sheet, 3, 5, 14, nullptr);
    worksheet_set_column(sheet, 9, 12, 12, nullptr);
    if (at > 1) {
        worksheet_autofilter(sheet, 0, 0, at - 1, TAttemptTableModel::ColumnCount - 1);
    }

    const TSelectionSummary summary = TSelectionSummary::Of(RowsOf(model, rows));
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

} // namespace viewer
