#pragma once

#include "reading/JournalRow.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace reading {

// One journal file that was asked for, and what became of it.
struct TJournalSource {
    std::string Path;      // UTF-8
    std::string ErrorText; // empty when the file was read
    std::size_t Attempts = 0;
    std::size_t StrayLines = 0;
    // The bytes as read, which the rows of this source view.
    std::shared_ptr<const std::string> Bytes;
};

// The merged rows of all sources; each row's `Source` indexes `Sources`.
struct TJournalSet {
    std::vector<TJournalSource> Sources;
    std::vector<TJournalRow> Rows;
    std::size_t DuplicatesDropped = 0;
};

// The journal files a list of paths names: a file stands for itself; a folder for every file
// whose name ends in ".dat" in it and its subfolders, in name order. A file named twice is
// listed once. Paths that are neither stay in the list, so that their error is reported.
std::vector<std::string> ExpandJournalPaths(const std::vector<std::string>& paths);

// Reads the journals (never writing them, and leaving them free to every other program),
// parses and merges them.
TJournalSet LoadJournals(const std::vector<std::string>& paths);

} // namespace reading
