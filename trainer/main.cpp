#include "journal/RegisterJournal.h"
#include "puzzle/CrosswordDescription.h"
#include "puzzle/CrosswordFile.h"
#include "toolkit/ClassicLook.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtCompat.h"
#include "toolkit/SystemPaths.h"
#include "toolkit/Translations.h"
#include "trainer/CrosswordApplication.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <string>

// Without arguments the trainer plays the vitamin crossword; given a crossword file (from the
// command line, or opened from the desktop), it plays that one and keeps its own journal.
int main(int argc, char* argv[]) {
    // The windows are laid out in pixels and must fit the screen: a desktop at 125 % or 150 %
    // keeps them at their size (its fonts still grow in Qt's own dialogs), 200 % doubles them.
    toolkit::qtcompat::ScaleWithScreen(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    toolkit::UseClassicLook();

    std::optional<puzzle::TCrosswordDescription> fromFile;
    if (argc > 1) {
        const std::string path = toolkit::ProgramArguments(argc, argv).front();
        try {
            fromFile = puzzle::ReadCrosswordFile(path);
        } catch (const puzzle::TCrosswordFileError& failure) {
            toolkit::ShowErrorBox(QString::fromStdString(failure.what()));
            return 1;
        }
    }
    const puzzle::TCrosswordDescription& crossword =
        fromFile ? *fromFile : puzzle::VitaminCrossword();

    QByteArray boardPicture;
    if (crossword.PictureBoard) {
        QFile picture(QString::fromStdString(crossword.PictureBoard->Picture));
        boardPicture = picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
    }

    trainer::TCrosswordApplication windows(crossword, puzzle::JournalPathOf(crossword),
                                           boardPicture);
    windows.Start();
    // Qt's own dialogs come later, if at all: their Russian texts need not delay the first window.
    QTimer::singleShot(0, &app, [&app] { toolkit::LoadQtTranslations(app); });
    return QApplication::exec();
}
