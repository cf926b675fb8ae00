/*
 * Chooses between a command-line export, the usage text and the journal window, by the first
 * argument alone. The two console modes return before any GUI application object is created.
 */
#include "journal/RegisterJournal.h"
#include "platform/Paths.h"
#include "puzzle/CrosswordDescription.h"
#include "toolkit/ConsoleOutput.h"
#include "toolkit/Fonts.h"
#include "toolkit/QtCompat.h"
#include "toolkit/SystemPaths.h"
#include "toolkit/Translations.h"
#include "viewer/ExportCommand.h"
#include "viewer/JournalWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0) {
        // For scripts: no display needed.
        toolkit::UseParentConsole();
        QCoreApplication app(argc, argv);
        return viewer::RunExportCommand(toolkit::ProgramArguments(argc, argv));
    }
    // Answered without a Qt application object, so it works without a display as well.
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        toolkit::UseParentConsole();
        toolkit::WriteLine(stdout, viewer::CommandLineUsage());
        return 0;
    }
    // The table, the chart and the reports scale with the screen, to its exact scale.
    toolkit::qtcompat::ScaleWithScreen(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Created after the scaling call, since Qt takes the rounding policy only before the
    // application object exists.
    QApplication app(argc, argv);
    toolkit::LoadQtTranslations(app);
    QApplication::setFont(toolkit::SansSerif(13));
    std::vector<std::string> paths = toolkit::ProgramArguments(argc, argv);
    if (paths.empty()) {
        // Every crossword's journal in the journals' folder.
        paths.push_back(platform::FolderOf(puzzle::JournalPathOf(puzzle::VitaminCrossword())));
    }
    // The window lives on the stack of main, so it lasts until exec returns and is destroyed
    // before the application.
    viewer::TJournalWindow window(paths);
    window.show();
    return QApplication::exec();
}
