#pragma once

#include <QString>

#include <string>
#include <vector>

namespace toolkit {

// Paths as the system takes them for reading (UTF-8 on Windows; elsewhere the bytes of the file
// name, whatever their encoding), from and to what the windows show.
std::string ReadingPath(const QString& path);
QString ScreenPath(const std::string& path);

// The arguments after the program's name as such paths: from the wide command line on Windows;
// elsewhere the bytes as given, so that a file name in any encoding is found.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

} // namespace toolkit
