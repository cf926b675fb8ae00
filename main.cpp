#include "journal/RegisterJournal.h"
#include "puzzle/CrosswordDescription.h"
#include "toolkit/ClassicLook.h"
#include "ui/CrosswordApplication.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    toolkit::UseClassicLook();

    const puzzle::TCrosswordDescription& crossword = puzzle::VitaminCrossword();
    QFile picture(QString::fromStdString(crossword.PictureBoard->Picture));
    const QByteArray boardPicture =
        picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();

    ui::TCrosswordApplication windows(crossword, journal::JournalPathOf(crossword), boardPicture);
    windows.Start();
    return QApplication::exec();
}
