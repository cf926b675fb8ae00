#include "journal/RegisterJournal.h"
#include "puzzle/CrosswordDescription.h"
#include "puzzle/IpuzFile.h"
#include "toolkit/ClassicLook.h"
#include "toolkit/MessageBoxes.h"
#include "ui/CrosswordApplication.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

#include <optional>

// Without arguments the trainer plays the vitamin crossword; given a crossword file (from the
// command line, or opened from the desktop), it plays that one and keeps its own journal.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::UseClassicLook();

    std::optional<puzzle::TCrosswordDescription> fromFile;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1) {
        try {
            fromFile = puzzle::ReadIpuzFile(arguments.at(1).toStdString());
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

    ui::TCrosswordApplication windows(crossword, journal::JournalPathOf(crossword), boardPicture);
    windows.Start();
    return QApplication::exec();
}
