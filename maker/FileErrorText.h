#pragma once

#include <QString>

class QFileDevice;

namespace maker {

// Why a file could not be opened, read or written, in Russian: Qt's own texts are the system's
// English ones. `writing`: the file was to be written.
QString FileErrorText(const QFileDevice& file, bool writing);

} // namespace maker
