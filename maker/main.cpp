/*
 * Runs the maker as a command, a usage text or a window, chosen from the raw first argument before
 * any Qt application object exists, because the command needs only a QGuiApplication and the
 * window a full QApplication.
 */
#include "maker/MakerCommand.h"
#include "maker/MakerWindow.h"
#include "toolkit/ConsoleOutput.h"
#include "toolkit/QtCompat.h"
#include "toolkit/Translations.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--layout") == 0) {
        toolkit::StartCommandLineRun();
        QGuiApplication app(argc, argv);
        return maker::RunMakerCommand(QCoreApplication::arguments().mid(1));
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        toolkit::UseParentConsole();
        toolkit::WriteLine(stdout, maker::CommandLineUsage());
        return 0;
    }
    // The table and the grid scale with the screen, to its exact scale.
    toolkit::qtcompat::ScaleWithScreen(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    toolkit::LoadQtTranslations(app);
    maker::TMakerWindow window;
    window.show();
    // Asks Qt rather than argv, since QApplication removes the options it handles itself; a
    // remaining argument is the list to open.
    if (QApplication::arguments().size() >= 2) {
        window.ShowFailures([&] { window.OpenList(QApplication::arguments().at(1)); });
    }
    return QApplication::exec();
}
