/*
 * Builds the application's windows from the journal path and the embedded board picture, then runs
 * Qt's event loop.
 */
#include "platform/JournalPlace.h"
#include "toolkit/ClassicLook.h"
#include "toolkit/QtCompat.h"
#include "ui/CrosswordApplication.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    toolkit::compat::ScaleLikeQt6();
    QApplication app(argc, argv);
    toolkit::UseClassicLook();

    QFile picture(QStringLiteral(":/board.jpg"));
    // A picture that does not open gives an empty array, and the start goes on.
    const QByteArray boardPicture =
        picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();

    TCrosswordApplication windows(platform::JournalPath(), boardPicture);
    windows.Start();
    return QApplication::exec();
}
