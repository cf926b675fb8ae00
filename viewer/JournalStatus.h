#pragma once

#include "reading/JournalLoader.h"

#include <QString>

namespace viewer {

// What the window says of the journals it shows: each file with its encoding and counts, or why
// it was not read; their paths; and one line for the status bar.
struct TJournalStatus {
    QString FilesHtml; // a line per file, rich text
    QString Paths;     // a path per line, as the system writes them
    QString Line;      // the totals, and the files not read
    bool Problems = false;

    static TJournalStatus Of(const reading::TJournalSet& journals);
};

} // namespace viewer
