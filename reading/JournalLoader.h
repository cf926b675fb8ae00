#pragma once

#include "reading/JournalMerge.h"
#include "reading/JournalParser.h"
#include "reading/JournalRow.h"
#include "reading/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reading {

// The viewer takes no file larger than this: no journal a class writes comes near it, and a
// larger file is refused at once instead of filling the teacher's memory.
inline constexpr std::uint64_t kLargestViewedJournal = std::uint64_t{256} << 20;

// One journal file that was asked for, and what became of it.
struct TJournalSource {
    std::string Path;      // UTF-8
    std::string Crossword; // whose attempts it holds, by its name (CrosswordOfJournal)
    std::string Computer;  // where it was collected from (ComputerOfJournal), UTF-8
    std::string ErrorText; // empty when the file was read
    std::size_t Attempts = 0;
    std::size_t StrayLines = 0;
    TEncodingFound Encoding;
    // The end of the file was being written when it was read and is not shown yet.
    bool HeldBack = false;
    // The bytes as read, turned into Windows-1251 where they were UTF-8; the rows view them.
    std::string Bytes;
    std::vector<TJournalRow> Rows;

    // The file as last read, to read only what changed.
    std::uint64_t RawSize = 0;
    std::int64_t WriteTime = 0;      // seconds
    std::int64_t ExactWriteTime = 0; // as finely as the system keeps it, to tell a change
    std::string RawTail; // its last bytes, to tell an appended file from a rewritten one
    TParsePoint Resume;
};

// The merged rows of all sources.
struct TJournalSet {
    std::vector<TJournalSource> Sources;
    std::vector<TRowRef> Rows;
    std::size_t DuplicatesDropped = 0;

    std::size_t RowCount() const { return Rows.size(); }
    const TJournalRow& Row(std::size_t i) const {
        return Sources[Rows[i].Source].Rows[Rows[i].Row];
    }
    TRowTexts Texts(std::size_t i) const { return TextsOf(Row(i), Sources[Rows[i].Source].Bytes); }
};

// The journal files a list of paths names: a file stands for itself; a folder for every file
// whose name ends in ".dat" in it and its subfolders, in name order. A file named twice is
// listed once. Paths that are neither stay in the list, and so do a folder named that holds no
// journal and a subfolder that cannot be entered, so that their error is reported.
std::vector<std::string> ExpandJournalPaths(const std::vector<std::string>& paths);

// The journals of a list of files and folders, kept up to date: Refresh reads again only the
// files that changed (an unchanged one is told by its size and write time, without opening it),
// and a file that grew only from where the last reading ended (the trainer only appends). It never
// writes a journal, and leaves every one free to other programs.
class TJournalCollection {
  public:
    explicit TJournalCollection(std::vector<std::string> paths = {});

    void AddPaths(const std::vector<std::string>& paths);
    // Stops showing a file or folder that was asked for.
    void RemovePath(const std::string& path);
    const std::vector<std::string>& Paths() const { return paths_; }

    struct TRefresh {
        bool Changed = false;
        // A file's end was being written: refresh again shortly.
        bool Pending = false;
    };
    TRefresh Refresh();
    // About how many bytes Refresh would read now: what grew and what is new or rewritten. It
    // asks the system about every file, reading none of them.
    std::uint64_t BytesToRead() const;

    const TJournalSet& Set() const { return set_; }
    TJournalSet TakeSet() { return std::move(set_); }

  private:
    std::vector<std::string> paths_;
    TJournalSet set_;
};

// Reads the journals once.
TJournalSet LoadJournals(const std::vector<std::string>& paths);

} // namespace reading
