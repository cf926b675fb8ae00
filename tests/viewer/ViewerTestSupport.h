#pragma once

#include "tests/support/TempFolder.h"

#include <QString>

// The journals the viewer's tests read.
inline const QString kViewerData = QStringLiteral(CROSSWORD_SOURCE_DIR "/tests/viewer/data/");

// A path in a test's folder, as Qt takes it.
inline QString InFolder(const TempFolder& folder, const char* name) {
    return QString::fromStdString(folder / name);
}
