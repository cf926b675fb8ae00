/*
 * Runs an export asked for on the command line, without opening a window. The arguments are parsed
 * into one request, its paths are loaded into the attempt table model, and a filter model on top
 * gives the sorted and filtered rows. The requested sheet then decides which writer gets those
 * rows. Parsing stops at the first wrong argument, before a journal is opened, while an unreadable
 * journal is reported and the rest is still exported.
 */
#include "viewer/ExportCommand.h"

#include "journal/RegisterJournal.h"
#include "platform/Paths.h"
#include "puzzle/CrosswordDescription.h"
#include "text/Windows1251.h"
#include "toolkit/ConsoleOutput.h"
#include "toolkit/SystemPaths.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalWindow.h"
#include "viewer/QuestionReport.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace viewer {
namespace {

void Report(const QString& text) {
    toolkit::WriteLine(stderr, text);
}

// "dd.mm.yyyy" as a day number; nullopt when it is no date.
std::optional<int> DayOf(const std::string& text) {
    int day = 0;
    int month = 0;
    int year = 0;
    char end = '\0';
    // The last %c catches anything left after the year: "01.02.2024x" converts four fields and is
    // refused, while "1.2.2024" converts three and goes on.
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) != 3) {
        return std::nullopt;
    }
    // sscanf checks the shape alone, so "45.13.2024" gets this far and is left for Valid() to
    // judge.
    const reading::TCalendarDate date = reading::TCalendarDate::From(year, month, day);
    return date.Valid() ? std::optional<int>(date.DayNumber()) : std::nullopt;
}

} // namespace

QString CommandLineUsage() {
    return QStringLiteral(
        "vitamin-journal [ФАЙЛ_ИЛИ_ПАПКА...]\n"
        "vitamin-journal --export ВЫХОД.xlsx|ВЫХОД.csv [--crossword КРОССВОРД] [--group ГРУППА]\n"
        "                [--computer КОМПЬЮТЕР] [--from ДД.ММ.ГГГГ] [--to ДД.ММ.ГГГГ]\n"
        "                [--sheet grades|questions] [--crossword-file КРОССВОРД.ipuz]\n"
        "                [ФАЙЛ_ИЛИ_ПАПКА...]");
}

namespace {

enum class TSheet { Attempts, Grades, Questions };

// What the command line asks for.
struct TExportRequest {
    QString Output;
    TAttemptFilterModel::TFilter Filter; // the same filters as the window's
    TSheet Sheet = TSheet::Attempts;
    // Used for the questions sheet alone. The option may be repeated, and each use adds a file;
    // for the other options the last value wins.
    std::vector<std::string> CrosswordFiles;
    std::vector<std::string> Paths;
};

// Applies one option and its value; false, said why, when the value is no good.
bool TakeOption(const std::string& option, const std::string& value, TExportRequest& request) {
    if (option == "--sheet") {
        if (value != "grades" && value != "questions") {
            Report(QStringLiteral("Нет такой ведомости: \"%1\" (есть grades и questions).")
                       .arg(QString::fromStdString(value)));
            return false;
        }
        request.Sheet = value == "grades" ? TSheet::Grades : TSheet::Questions;
    } else if (option == "--crossword-file") {
        request.CrosswordFiles.push_back(value);
    } else if (option == "--crossword") {
        request.Filter.Crossword = QString::fromStdString(value);
    } else if (option == "--computer") {
        request.Filter.Computer = QString::fromStdString(value);
    } else if (option == "--group") {
        // The filter takes the group as Windows-1251 bytes, but the crossword and the computer as
        // QString.
        request.Filter.Group = text::Utf8ToWindows1251(value);
    } else {
        // Only --from and --to reach this branch, because ParseRequest() passes on no other names.
        // A new option with a value needs its own branch above, or its value would be read as a
        // date and set LastDay.
        const std::optional<int> day = DayOf(value);
        if (!day) {
            Report(QStringLiteral("Не дата: \"%1\" (нужно ДД.ММ.ГГГГ).")
                       .arg(QString::fromStdString(value)));
            return false;
        }
        (option == "--from" ? request.Filter.FirstDay : request.Filter.LastDay) = day;
    }
    return true;
}

// The request of "--export OUTPUT [OPTION VALUE | PATH]..."; nullopt, said why, when it is wrong.
std::optional<TExportRequest> ParseRequest(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[0] != "--export") {
        Report(CommandLineUsage());
        return std::nullopt;
    }
    TExportRequest request;
    request.Output = toolkit::ScreenPath(arguments[1]);
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // These names must match the branches of TakeOption(). An argument outside the list counts
        // as a file or folder to read.
        const bool takesValue = option == "--crossword" || option == "--group" ||
                                option == "--computer" || option == "--from" || option == "--to" ||
                                option == "--sheet" || option == "--crossword-file";
        if (!takesValue) {
            request.Paths.push_back(option);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            Report(CommandLineUsage());
            return std::nullopt;
        }
        // ++i consumes the value, so the loop continues after it and does not take it for a path.
        if (!TakeOption(option, arguments[++i], request)) {
            return std::nullopt;
        }
    }
    if (request.Paths.empty()) {
        // Every crossword's journal in the journals' folder.
        request.Paths.push_back(
            platform::FolderOf(puzzle::JournalPathOf(puzzle::VitaminCrossword())));
    }
    return request;
}

} // namespace

int RunExportCommand(const std::vector<std::string>& arguments) {
    const std::optional<TExportRequest> request = ParseRequest(arguments);
    if (!request) {
        return 2;
    }
    // The model is declared before the selection that reads from it, so it is destroyed after it.
    TAttemptTableModel model;
    model.Open(request->Paths);
    TAttemptFilterModel selection;
    selection.setSourceModel(&model);
    selection.SortAtOnce(TAttemptTableModel::DateColumn, Qt::AscendingOrder);
    selection.SetFilter(request->Filter);

    int status = 0;
    for (const reading::TJournalSource& source : model.Journals().Sources) {
        // A source with an error does not stop the export: with one bad journal out of three, the
        // rows of the other two are written and the status is 1.
        if (!source.ErrorText.empty()) {
            Report(QStringLiteral("Не удалось прочитать \"%1\": %2")
                       .arg(toolkit::ScreenPath(source.Path),
                            QString::fromStdString(source.ErrorText)));
            status = 1;
        }
    }
    // The writers signal failure by exception. The status 2 returned then replaces a 1 set above,
    // since no output was completed.
    try {
        const std::vector<int>& rows = selection.SelectedRows();
        if (request->Sheet == TSheet::Grades) {
            WriteGradeSheet(request->Output, reading::BuildGradeSheet(model.Journals(), rows));
        } else if (request->Sheet == TSheet::Questions) {
            WriteReportTable(request->Output, QuestionReportOf(model.Journals(), rows,
                                                               request->CrosswordFiles, QString()));
        } else {
            WriteExport(request->Output, model, rows);
        }
    } catch (const std::exception& failure) {
        Report(QString::fromUtf8(failure.what()));
        return 2;
    }
    return status;
}

} // namespace viewer
