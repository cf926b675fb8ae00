#include "viewer/ExportCommand.h"

#include "journal/JournalLoader.h"
#include "platform/JournalPlace.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/ConsoleOutput.h"
#include "viewer/JournalExport.h"

#include <QDir>
#include <cstdio>
#include <exception>

namespace {

void Report(const QString& text) {
    viewer::WriteLine(stderr, text);
}

} // namespace

QString CommandLineUsage() {
    return QStringLiteral("vitamin-journal [ФАЙЛ_ИЛИ_ПАПКА...]\n"
                          "vitamin-journal --export ВЫХОД.xlsx|ВЫХОД.csv [ФАЙЛ_ИЛИ_ПАПКА...]");
}

int RunExportCommand(const QStringList& arguments) {
    if (arguments.size() < 2 || arguments[0] != QStringLiteral("--export")) {
        Report(CommandLineUsage());
        return 2;
    }
    const QString output = arguments[1];
    std::vector<std::string> paths;
    for (qsizetype i = 2; i < arguments.size(); ++i) {
        paths.push_back(QDir::toNativeSeparators(arguments[i]).toStdString());
    }
    if (paths.empty()) {
        paths.push_back(platform::JournalPath());
    }

    TAttemptTableModel model;
    model.SetJournals(journal::LoadJournals(paths));
    TAttemptFilterModel selection;
    selection.setSourceModel(&model);
    selection.sort(TAttemptTableModel::DateColumn, Qt::AscendingOrder);

    int status = 0;
    for (const journal::TJournalSource& source : model.Journals().sources) {
        if (!source.errorText.empty()) {
            Report(QStringLiteral("Не удалось прочитать \"%1\". %2")
                       .arg(QString::fromStdString(source.path),
                            QString::fromStdString(source.errorText)));
            status = 1;
        }
    }
    try {
        viewer::WriteExport(output, model, selection.SelectedRows());
    } catch (const std::exception& failure) {
        Report(QString::fromUtf8(failure.what()));
        return 2;
    }
    return status;
}
