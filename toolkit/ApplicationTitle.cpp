/*
 * Makes a title from a program's path: "C:\Apps\CrossWord.v2.exe" gives "Crossword".
 */
#include "toolkit/ApplicationTitle.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace toolkit {

QString ApplicationTitleFromPath(const QString& programPath) {
    // Either slash ends the folder; with neither, lastIndexOf gives -1 and the name starts at 0.
    QString name = programPath.mid(programPath.lastIndexOf(QRegularExpression("[/\\\\]")) + 1);
    name.truncate(name.indexOf('.') < 0 ? name.size() : name.indexOf('.'));
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

} // namespace toolkit
