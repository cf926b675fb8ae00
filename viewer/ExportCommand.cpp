#include "viewer/ExportCommand.h"

#include "journal/RegisterJournal.h"
#include "platform/Paths.h"
#include "puzzle/CrosswordDescription.h"
#include "toolkit/ConsoleOutput.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalWindow.h"

#include <cstdio>
#include <exception>

namespace viewer {
namespace {

void Report(const QString& text) {
    toolkit::WriteLine(stderr, text);
}

} // namespace

QString CommandLineUsage() {
    return QStringLiteral("vitamin-journal [ФАЙЛ_ИЛИ_ПАПКА...]\n"
                          "vitamin-journal --export ВЫХОД.xlsx|ВЫХОД.csv [ФАЙЛ_ИЛИ_ПАПКА...]");
}

int RunExportCommand(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2 || arguments[0] != "--export") {
        Report(CommandLineUsage());
        return 2;
    }
    const QString output = ScreenPath(arguments[1]);
    std::vector<std::string> paths(arguments.begin() + 2, arguments.end());
    if (paths.empty()) {
        // Every crossword's journal in the journals' folder.
        paths.push_back(platform::FolderOf(journal::JournalPathOf(puzzle::VitaminCrossword())));
    }

    TAttemptTableModel model;
    model.Open(paths);
    TAttemptFilterModel selection;
    selection.setSourceModel(&model);
    selection.sort(TAttemptTableModel::DateColumn, Qt::AscendingOrder);

    int status = 0;
    for (const reading::TJournalSource& source : model.Journals().Sources) {
        if (!source.ErrorText.empty()) {
            Report(QStringLiteral("Не удалось прочитать \"%1\": %2")
                       .arg(ScreenPath(source.Path), QString::fromStdString(source.ErrorText)));
            status = 1;
        }
    }
    try {
        WriteExport(output, model, selection.SelectedRows());
    } catch (const std::exception& failure) {
        Report(QString::fromUtf8(failure.what()));
        return 2;
    }
    return status;
}

} // namespace viewer
