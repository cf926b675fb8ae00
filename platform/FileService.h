#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The operating system's file services that the journal needs. Error texts are the system's
// own, in the user's language, UTF-8, stripped of trailing blanks, line breaks and full stops.
namespace platform {

// What a file was when it was last read or written, so that a later write can tell whether
// anyone changed it meanwhile. A file that does not exist has exists == false.
struct TFileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const TFileStamp&) const = default;
};

struct TFileReadResult {
    std::string bytes;
    std::string errorText; // empty when the file was read whole
    // The file or its folder does not exist, or another program holds it open for writing.
    bool missingOrHeld = false;
    TFileStamp stamp; // the file as read
};

// Changed: the file is no longer as the caller's stamp says; nothing was written.
enum class TWriteStatus { Written, CannotCreate, WriteCutShort, Changed };

struct TFileWriteResult {
    TWriteStatus status = TWriteStatus::Written;
    std::string errorText;
    TFileStamp stamp; // the file after a write
};

// Creates one folder level; false if it could not (it may already exist).
bool CreateFolderLevel(const std::string& path);

// Reads the whole file, sharing it with readers only. Only a regular file is read, and never
// waited for; a file larger than maxBytes is not read.
TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Creates the file empty where none exists; Changed if one has appeared meanwhile.
TFileWriteResult CreateEmptyFile(const std::string& path);

// Adds `bytes` at the end of the existing regular file in one write and makes them durable;
// links, owner, group and mode stay as they are. Changed if the file is no longer as
// `expected`. A write that fails or stops short is taken back, so the earlier bytes are all
// the file holds.
TFileWriteResult AppendToFile(const std::string& path, std::string_view bytes,
                              const TFileStamp& expected);

// Replaces the file's content with `bytes` so that a failure at any point leaves the previous
// file whole: the bytes go to a temporary file that only the owner may read, reach the disk,
// take the file's mode, group (and owner where allowed), and then take the file's place. A
// symbolic link stays and its target is replaced. Changed if the file is no longer as
// `expected`. A read-only file is refused, whoever runs the program. The caller holds the
// folder's lock (FolderLock.h).
TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes,
                                   const TFileStamp& expected);

// The system's text for an error code of this platform (errno, or GetLastError on Windows).
std::string SystemErrorText(int code);

// Texts of this program's own that stand where a system text would, in the same language.
enum class TOwnError { JournalInUse, JournalKeepsChanging, NotARegularFile };
std::string OwnErrorText(TOwnError error);

// Whether the system words its error texts in Russian for this user.
bool SystemSpeaksRussian();

} // namespace platform
