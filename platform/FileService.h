#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The operating system's file services that the journal needs. Error texts are the system's
// own, in the user's language, UTF-8, stripped of trailing blanks, line breaks and full stops.
namespace platform {

struct TFileReadResult {
    std::string bytes;
    std::string errorText; // empty when the file was read whole
    // The file or its folder does not exist, or another program holds it open for writing.
    bool missingOrHeld = false;
};

enum class TWriteStatus { Written, CannotCreate, WriteCutShort };

struct TFileWriteResult {
    TWriteStatus status = TWriteStatus::Written;
    std::string errorText;
};

// Creates one folder level; false if it could not (it may already exist).
bool CreateFolderLevel(const std::string& path);

// Reads the whole file, sharing it with readers only. A file larger than maxBytes is not read.
TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Replaces the file's content with `bytes` so that a failure at any point leaves the previous
// file whole: the bytes go to a temporary file in the same folder, reach the disk, and then
// take the file's place. A read-only file is refused, whoever runs the program. The caller
// holds the folder's lock (FolderLock.h).
TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes);

// The system's text for an error code of this platform (errno, or GetLastError on Windows).
std::string SystemErrorText(int code);

} // namespace platform
