/*
 * Starts the program in one of three ways, chosen by the first argument: laying out from the
 * command line without a window, printing the usage, or opening the maker's window. The usage
 * needs no Qt application object; the other two ways create the kind they need.
 */
#include "maker/app/MakerCommand.h"
#include "maker/app/MakerWindow.h"
#include "toolkit/ConsoleOutput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace {

// Qt's own dialogs (files, printing) in the user's language, where its catalogue is present.
void LoadQtTranslation(QCoreApplication& app, QTranslator& translator) {
    if (translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QStringLiteral(":/translations"))) {
        app.installTranslator(&translator);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--layout") == 0) {
#ifdef _WIN32
        toolkit::UseParentConsole();
#else
        // For scripts: the worksheet is painted without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            // Has to be set before the application object is made, since that is when Qt picks its
            // platform plugin. A value the user has set is kept.
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
#endif
        QGuiApplication app(argc, argv);
        return maker::RunMakerCommand(QCoreApplication::arguments().mid(1));
    }
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        toolkit::UseParentConsole();
        toolkit::WriteLine(stdout, maker::CommandLineUsage());
        return 0;
    }
    QApplication app(argc, argv);
    // installTranslator() does not take ownership, so the translator lives here until the event
    // loop ends. It is loaded before the window is built.
    QTranslator translator;
    LoadQtTranslation(app, translator);
    maker::TMakerWindow window;
    window.show();
    if (QApplication::arguments().size() >= 2) {
        // Runs after show(), so a failure box appears over a visible window, which stays open for
        // work.
        window.ShowFailures([&] { window.OpenList(QApplication::arguments().at(1)); });
    }
    return QApplication::exec();
}
