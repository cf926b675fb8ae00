/*
 * Converts paths with Qt's file-name encoding and copies arguments straight from argv.
 */
#include "toolkit/SystemPaths.h"

#include <QByteArray>
#include <QFile>

namespace toolkit {

std::string ReadingPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString ScreenPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
    // Skips the program's name; argc must be at least 1.
    return std::vector<std::string>(argv + 1, argv + argc);
}

} // namespace toolkit
