#include "platform/JournalPlace.h"
#include "toolkit/Fonts.h"
#include "viewer/ExportCommand.h"
#include "viewer/JournalWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#endif

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0) {
        // For scripts: no display needed.
#ifdef _WIN32
        // A window program has no console of its own: unless its output was redirected, report
        // into the console it was started from.
        if (::GetStdHandle(STD_ERROR_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
            std::freopen("CONOUT$", "w", stderr);
            std::freopen("CONOUT$", "w", stdout);
        }
#endif
        QCoreApplication app(argc, argv);
        return viewer::RunExportCommand(QCoreApplication::arguments().mid(1));
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::puts(viewer::CommandLineUsage().toLocal8Bit().constData());
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setFont(toolkit::SansSerif(13));
    QStringList paths = QApplication::arguments().mid(1);
    if (paths.isEmpty()) {
        paths << QString::fromStdString(platform::JournalPath());
    }
    viewer::TJournalWindow window(paths);
    window.show();
    return QApplication::exec();
}
