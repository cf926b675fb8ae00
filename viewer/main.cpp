#include "platform/JournalPlace.h"
#include "toolkit/Fonts.h"
#include "toolkit/QtCompat.h"
#include "viewer/ConsoleOutput.h"
#include "viewer/ExportCommand.h"
#include "viewer/JournalWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstring>

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--export") == 0) {
        // For scripts: no display needed.
        viewer::UseParentConsole();
        QCoreApplication app(argc, argv);
        return RunExportCommand(QCoreApplication::arguments().mid(1));
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        viewer::UseParentConsole();
        viewer::WriteLine(stdout, CommandLineUsage());
        return 0;
    }
    toolkit::compat::ScaleLikeQt6();
    QApplication app(argc, argv);
    QApplication::setFont(toolkit::SansSerif(13));
    QStringList paths = QApplication::arguments().mid(1);
    if (paths.isEmpty()) {
        paths << QString::fromStdString(platform::JournalPath());
    }
    TJournalWindow window(paths);
    window.show();
    return QApplication::exec();
}
