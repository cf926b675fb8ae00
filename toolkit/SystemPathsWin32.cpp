/*
 * Converts paths to and from UTF-8 with native separators, and takes the arguments from Qt instead
 * of argv.
 */
#include "toolkit/SystemPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace toolkit {

std::string ReadingPath(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

QString ScreenPath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

std::vector<std::string> ProgramArguments(int, char*[]) {
    std::vector<std::string> arguments;
    // Needs the application object to exist already; before that Qt returns an empty list.
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i) {
        arguments.push_back(all[i].toStdString());
    }
    return arguments;
}

} // namespace toolkit
