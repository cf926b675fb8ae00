#include "platform/FileService.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int Close() {
        const int rc = fd_ >= 0 ? ::close(fd_) : 0;
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files are named "." + journal name + "-" + a unique suffix.
std::string TemporaryPrefix(const std::string& path) {
    std::string prefix(1, '.');
    prefix.append(NameOf(path)).push_back('-');
    return prefix;
}

// A temporary file left by a copy of the program that was killed mid-write. Callers hold the
// folder's lock, so no live copy is writing one.
void RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = FolderOf(path);
    const std::string prefix = TemporaryPrefix(path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with(prefix) && name.ends_with(".tmp")) {
            ::unlink((folder + "/" + name).c_str());
        }
    }
    ::closedir(dir);
}

TFileWriteResult Failure(TWriteStatus status, int code) {
    return TFileWriteResult{status, SystemErrorText(code), {}};
}

TFileWriteResult Failure(TWriteStatus status, TOwnError error) {
    return TFileWriteResult{status, OwnErrorText(error), {}};
}

TFileWriteResult ChangedMeanwhile() {
    return TFileWriteResult{
        TWriteStatus::Changed, OwnErrorText(TOwnError::JournalKeepsChanging), {}};
}

TFileStamp StampOf(const struct stat& info) {
    TFileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.file = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modified = std::int64_t{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
    stamp.changed = std::int64_t{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
    return stamp;
}

// Why a file that exists cannot take the journal's writes, or 0 if it can: only a regular file
// is written, and one marked read-only stays unchanged even for a user whom permissions do not
// stop.
int RefusalOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (!S_ISREG(info.st_mode)) {
        return -1;
    }
    if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    return 0;
}

TFileWriteResult Refusal(int code) {
    return code < 0 ? Failure(TWriteStatus::CannotCreate, TOwnError::NotARegularFile)
                    : Failure(TWriteStatus::CannotCreate, code);
}

// Makes a folder's entries durable.
void SyncFolder(const std::string& folder) {
    FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.valid()) {
        ::fsync(descriptor.get());
    }
}

// A file-size limit answers a write beyond it with SIGXFSZ, which would end the program. The
// signal is held back while this lives and then discarded: the write's EFBIG says it all.
class FileSizeSignalHeld {
  public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        ::pthread_sigmask(SIG_BLOCK, &signal_, &previous_);
    }
    ~FileSizeSignalHeld() {
        const timespec now{};
        while (::sigtimedwait(&signal_, nullptr, &now) == SIGXFSZ) {
        }
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

  private:
    sigset_t signal_;
    sigset_t previous_;
};

// Writes all of `bytes`; the errno of the failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

} // namespace

std::string SystemErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    std::string text = ::strerror_r(code, buffer, sizeof buffer);
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

bool SystemSpeaksRussian() {
    // strerror speaks the language of the messages locale.
    const char* messages = ::setlocale(LC_MESSAGES, nullptr);
    return messages != nullptr && std::string_view(messages).starts_with("ru");
}

bool CreateFolderLevel(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    // Without blocking: a FIFO or a device in the journal's place must not hang the program.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        const int code = errno;
        result.missingOrHeld = code == ENOENT || code == ENOTDIR;
        result.errorText = SystemErrorText(code);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.errorText = SystemErrorText(errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.errorText = SystemErrorText(EISDIR);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.errorText = OwnErrorText(TOwnError::NotARegularFile);
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.errorText = SystemErrorText(EFBIG);
        return result;
    }
    // Callers append a few lines before writing the bytes back; leave room for them.
    result.bytes.reserve(static_cast<std::size_t>(info.st_size) + 4096);
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    char tail[4096];
    for (;;) {
        // Read into the buffer while it has room, then on into `tail` in case the file grew.
        const bool room = done < result.bytes.size();
        char* const target = room ? result.bytes.data() + done : tail;
        const std::size_t wanted = room ? result.bytes.size() - done : sizeof tail;
        const ssize_t n = ::read(file.get(), target, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            result.errorText = SystemErrorText(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        if (!room) {
            if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                result.errorText = SystemErrorText(EFBIG);
                result.bytes.clear();
                return result;
            }
            result.bytes.append(tail, static_cast<std::size_t>(n));
        }
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    if (::fstat(file.get(), &info) == 0) {
        result.stamp = StampOf(info);
    }
    // The bytes read, not the size now: a file that grew meanwhile counts as changed.
    result.stamp.size = done;
    return result;
}

TFileWriteResult CreateEmptyFile(const std::string& path) {
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file.valid()) {
        const int code = errno;
        struct stat info {};
        if (code == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode) &&
            ::stat(path.c_str(), &info) != 0) {
            // A symbolic link whose target is missing: the journal it points to is not made
            // anew elsewhere, nor is the link replaced.
            return Failure(TWriteStatus::CannotCreate, ENOENT);
        }
        return code == EEXIST ? ChangedMeanwhile() : Failure(TWriteStatus::CannotCreate, code);
    }
    struct stat info {};
    if (::fsync(file.get()) != 0 || ::fstat(file.get(), &info) != 0) {
        return Failure(TWriteStatus::CannotCreate, errno);
    }
    SyncFolder(FolderOf(path));
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(info)};
}

TFileWriteResult AppendToFile(const std::string& path, std::string_view bytes,
                              const TFileStamp& expected) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int code = errno;
        return code == ENOENT ? ChangedMeanwhile() : Failure(TWriteStatus::CannotCreate, code);
    }
    if (const int refusal = RefusalOf(info)) {
        return Refusal(refusal);
    }
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        const int code = errno;
        return code == ENOENT ? ChangedMeanwhile() : Failure(TWriteStatus::CannotCreate, code);
    }
    if (::fstat(file.get(), &info) != 0) {
        return Failure(TWriteStatus::CannotCreate, errno);
    }
    if (const int refusal = RefusalOf(info)) {
        return Refusal(refusal);
    }
    if (StampOf(info) != expected) {
        return ChangedMeanwhile();
    }

    const FileSizeSignalHeld held;
    // One write, so that lines another program appends meanwhile stay whole beside ours.
    ssize_t n = -1;
    do {
        n = ::write(file.get(), bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    int code = n < 0 ? errno : 0;
    if (n >= 0 && static_cast<std::size_t>(n) == bytes.size() && ::fsync(file.get()) != 0) {
        code = errno;
    }
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size() || code != 0) {
        // Take back whatever part went in, while it is still the end of the file.
        const off_t end = ::lseek(file.get(), 0, SEEK_CUR);
        if (n > 0 && end >= n && ::fstat(file.get(), &info) == 0 && info.st_size == end) {
            if (::ftruncate(file.get(), end - n) == 0) {
                ::fsync(file.get());
            }
        }
        return Failure(TWriteStatus::WriteCutShort, code != 0 ? code : ENOSPC);
    }
    if (::fstat(file.get(), &info) != 0) {
        return Failure(TWriteStatus::WriteCutShort, errno);
    }
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(info)};
}

TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes,
                                   const TFileStamp& expected) {
    // A symbolic link stays where it is: its target is replaced.
    std::string target = path;
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            return Failure(TWriteStatus::CannotCreate, errno);
        }
        target = resolved;
        ::free(resolved);
    }

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists != expected.exists) {
        return ChangedMeanwhile();
    }
    if (exists) {
        if (const int refusal = RefusalOf(existing)) {
            return Refusal(refusal);
        }
        FileDescriptor probe(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!probe.valid()) {
            return Failure(TWriteStatus::CannotCreate, errno);
        }
        if (::fstat(probe.get(), &existing) != 0) {
            return Failure(TWriteStatus::CannotCreate, errno);
        }
        if (const int refusal = RefusalOf(existing)) {
            return Refusal(refusal);
        }
        if (StampOf(existing) != expected) {
            return ChangedMeanwhile();
        }
    }

    RemoveStaleTemporaries(target);
    const std::string temporaryBase =
        FolderOf(target) + "/" + TemporaryPrefix(target) + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = temporaryBase + std::to_string(attempt) + ".tmp";
        // Nobody but the owner may read it, from its first moment.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            return Failure(TWriteStatus::CannotCreate, errno);
        }
    }
    FileDescriptor file(fd);
    const auto fail = [&temporary](TWriteStatus status, int code) {
        ::unlink(temporary.c_str());
        return Failure(status, code);
    };

    if (exists) {
        // The journal's owner and group where allowed (the group alone otherwise), then its
        // mode: a journal shared with a class stays shared whoever writes it.
        if ((existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) &&
            ::fchown(file.get(), existing.st_uid, existing.st_gid) != 0) {
            ::fchown(file.get(), static_cast<uid_t>(-1), existing.st_gid);
        }
        if ((existing.st_mode & 07777) != 0600 &&
            ::fchmod(file.get(), existing.st_mode & 07777) != 0) {
            return fail(TWriteStatus::CannotCreate, errno);
        }
    }
    {
        const FileSizeSignalHeld held;
        if (const int code = WriteAll(file.get(), bytes)) {
            return fail(TWriteStatus::WriteCutShort, code);
        }
        if (::fsync(file.get()) != 0 || file.Close() != 0) {
            return fail(TWriteStatus::WriteCutShort, errno);
        }
    }
    // Last look: another program may have written the journal meanwhile.
    struct stat now {};
    if (exists && (::stat(target.c_str(), &now) != 0 || StampOf(now) != StampOf(existing))) {
        ::unlink(temporary.c_str());
        return ChangedMeanwhile();
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(TWriteStatus::CannotCreate, errno);
    }
    // Make the new name durable too.
    SyncFolder(FolderOf(target));
    TFileWriteResult written;
    if (::stat(target.c_str(), &now) == 0) {
        written.stamp = StampOf(now);
    }
    return written;
}

} // namespace platform
