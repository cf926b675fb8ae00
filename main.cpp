#include "platform/JournalPlace.h"
#include "toolkit/ClassicLook.h"
#include "ui/CrosswordApplication.h"

#include <QApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    // The windows are laid out in pixels and must fit the screen: a desktop at 125 % or 150 %
    // keeps them at their size (its fonts still grow in Qt's own dialogs), 200 % doubles them.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication app(argc, argv);
    toolkit::UseClassicLook();

    QFile picture(QStringLiteral(":/board.jpg"));
    const QByteArray boardPicture =
        picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();

    TCrosswordApplication windows(platform::JournalPath(), boardPicture);
    windows.Start();
    return QApplication::exec();
}
