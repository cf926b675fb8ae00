#include "viewer/ExportCommand.h"

#include "journal/RegisterJournal.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "puzzle/CrosswordDescription.h"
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
    if (std::sscanf(text.c_str(), "%2d.%2d.%4d%c", &day, &month, &year, &end) != 3) {
        return std::nullopt;
    }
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

int RunExportCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[0] != "--export") {
        Report(CommandLineUsage());
        return 2;
    }
    const QString output = toolkit::ScreenPath(arguments[1]);
    // The same filters as the window's, so that a department can script its reports.
    TAttemptFilterModel::TFilter filter;
    enum class TSheet { Attempts, Grades, Questions } sheet = TSheet::Attempts;
    std::vector<std::string> crosswordFiles;
    std::vector<std::string> paths;
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const bool takesValue = option == "--crossword" || option == "--group" ||
                                option == "--computer" || option == "--from" || option == "--to" ||
                                option == "--sheet" || option == "--crossword-file";
        if (!takesValue) {
            paths.push_back(option);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            Report(CommandLineUsage());
            return 2;
        }
        const std::string& value = arguments[++i];
        if (option == "--sheet") {
            if (value != "grades" && value != "questions") {
                Report(QStringLiteral("Нет такой ведомости: \"%1\" (есть grades и questions).")
                           .arg(QString::fromStdString(value)));
                return 2;
            }
            sheet = value == "grades" ? TSheet::Grades : TSheet::Questions;
        } else if (option == "--crossword-file") {
            crosswordFiles.push_back(value);
        } else if (option == "--crossword") {
            filter.Crossword = QString::fromStdString(value);
        } else if (option == "--computer") {
            filter.Computer = QString::fromStdString(value);
        } else if (option == "--group") {
            filter.Group = platform::Utf8ToWindows1251(value);
        } else {
            const std::optional<int> day = DayOf(value);
            if (!day) {
                Report(QStringLiteral("Не дата: \"%1\" (нужно ДД.ММ.ГГГГ).")
                           .arg(QString::fromStdString(value)));
                return 2;
            }
            (option == "--from" ? filter.FirstDay : filter.LastDay) = day;
        }
    }
    if (paths.empty()) {
        // Every crossword's journal in the journals' folder.
        paths.push_back(platform::FolderOf(puzzle::JournalPathOf(puzzle::VitaminCrossword())));
    }

    TAttemptTableModel model;
    model.Open(paths);
    TAttemptFilterModel selection;
    selection.setSourceModel(&model);
    selection.SortAtOnce(TAttemptTableModel::DateColumn, Qt::AscendingOrder);
    selection.SetFilter(filter);

    int status = 0;
    for (const reading::TJournalSource& source : model.Journals().Sources) {
        if (!source.ErrorText.empty()) {
            Report(QStringLiteral("Не удалось прочитать \"%1\": %2")
                       .arg(toolkit::ScreenPath(source.Path),
                            QString::fromStdString(source.ErrorText)));
            status = 1;
        }
    }
    try {
        if (sheet == TSheet::Grades) {
            WriteGradeSheet(output,
                            reading::BuildGradeSheet(model.Journals(), selection.SelectedRows()));
        } else if (sheet == TSheet::Questions) {
            WriteReportTable(output, QuestionReportOf(model.Journals(), selection.SelectedRows(),
                                                      crosswordFiles, QString()));
        } else {
            WriteExport(output, model, selection.SelectedRows());
        }
    } catch (const std::exception& failure) {
        Report(QString::fromUtf8(failure.what()));
        return 2;
    }
    return status;
}

} // namespace viewer
