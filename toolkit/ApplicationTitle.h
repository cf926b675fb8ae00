#pragma once

#include <QString>

namespace toolkit {

// The title that message and error boxes carry when the program sets none: the program file's
// name without its folder and without everything from its first full stop, its first letter
// unchanged and the others in lower case.
QString ApplicationTitleFromPath(const QString& programPath);

// The title for this program, from the running program's file.
QString ApplicationTitle();

} // namespace toolkit
