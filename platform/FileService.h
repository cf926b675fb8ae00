#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The operating system's file services that the journal needs. Error texts are the system's
// own, in the user's language, UTF-8, stripped of trailing blanks, line breaks and full stops.
namespace platform {

// Which file a path named, and how large it was, when it was last read or written.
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

    // A read that could not open the file, with the system's error code (errno or
    // GetLastError), which tells whether it is missing or held.
    static TFileReadResult NotOpened(int code);
};

// Changed: the file is not there (any more); nothing was written.
// Moved: the bytes were written and made durable, but meanwhile another program removed the
// file or put another one in its place, so the path no longer names the file written.
enum class TWriteStatus { Written, CannotCreate, WriteCutShort, Changed, Moved };

struct TFileWriteResult {
    TWriteStatus status = TWriteStatus::Written;
    std::string errorText;
    TFileStamp stamp; // the file after a write
    // Where an append began in the file it went to.
    std::uint64_t offset = 0;
    // A write that failed after all its bytes went in, and could not be taken back: they stay
    // in the file at `offset`.
    bool bytesStay = false;
};

// Gives the bytes to append from the file's last byte (empty for an empty file).
using TAppendBytes = std::function<std::string(std::string_view lastByte)>;

// The steps of an append at which a test may step in as another program would.
enum class TAppendStep { BeforeWrite, AfterSync };
using TAppendHook = std::function<void(TAppendStep)>;

// The size and times of the regular file a path names (links followed), in one question to the
// system and without opening it; exists == false when the path names no regular file or the
// system cannot tell. device and file stay 0.
TFileStamp RegularFileStamp(const std::string& path);

// Creates one folder level; false if it could not (it may already exist).
bool CreateFolderLevel(const std::string& path);

// Reads the whole file, sharing it with readers only. Only a regular file is read, and never
// waited for; a file larger than maxBytes is not read.
TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Creates the file empty where none exists; Changed if one has appeared meanwhile.
TFileWriteResult CreateEmptyFile(const std::string& path);

// Adds bytes at the end of the existing regular file in one write and makes them durable; the
// earlier bytes, links, owner, group, mode and access lists stay as they are, and so does any
// program holding the file open. Then checks that the path still names the file written
// (Moved if not). Changed if the file does not exist. A write that fails or stops short is taken
// back while it is still the end of the file. `hook`, if any, is called at each TAppendStep.
TFileWriteResult AppendToFile(const std::string& path, const TAppendBytes& bytesAfter,
                              const TAppendHook& hook = {});

// Makes the file's bytes durable.
TFileWriteResult SyncFile(const std::string& path);

// While one lives, a write past a file-size limit (ulimit -f) fails with its error instead of
// ending the program: the signal for it is held back, and then discarded. For writes done by
// others' code (a printer, a library); nothing on Windows, which has no such signal.
class TFileSizeSignalHeld {
  public:
    TFileSizeSignalHeld();
    ~TFileSizeSignalHeld();
    TFileSizeSignalHeld(const TFileSizeSignalHeld&) = delete;
    TFileSizeSignalHeld& operator=(const TFileSizeSignalHeld&) = delete;

  private:
    alignas(8) unsigned char previous_[128]; // the signal mask before, where there is one
};

// Puts the bytes in the file's place whole or not at all: written into a new file beside it,
// every write checked, made durable, and only then renamed over it, so that on any failure (a
// full disk, a file-size limit, an error of the device) the path keeps its old bytes, byte for
// byte, and the error says why. A file marked read-only, or no regular file, is not replaced.
// For exports and saved documents, not for the journal, which is only ever appended to.
TFileWriteResult ReplaceWholeFile(const std::string& path, std::string_view bytes);

// The system's text for an error code of this platform (errno, or GetLastError on Windows).
std::string SystemErrorText(int code);

// Texts of this program's own that stand where a system text would, in the same language.
enum class TOwnError { JournalInUse, JournalKeepsChanging, NotARegularFile };
std::string OwnErrorText(TOwnError error);

// Whether the system words its error texts in Russian for this user.
bool SystemSpeaksRussian();

} // namespace platform
