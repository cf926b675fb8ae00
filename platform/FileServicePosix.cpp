#include "platform/FileService.h"

#include "platform/Paths.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

} // namespace

TFileSizeSignalHeld::TFileSizeSignalHeld() {
    static_assert(sizeof(sigset_t) <= sizeof previous_);
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &signal, reinterpret_cast<sigset_t*>(previous_));
}

TFileSizeSignalHeld::~TFileSizeSignalHeld() {
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, SIGXFSZ);
    const timespec now{};
    while (::sigtimedwait(&signal, nullptr, &now) == SIGXFSZ) {
    }
    ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(previous_), nullptr);
}

std::string SystemErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in the buffer.
    return TrimmedErrorText(::strerror_r(code, buffer, sizeof buffer));
}

bool SystemSpeaksRussian() {
    // strerror speaks the language of the messages locale.
    const char* messages = ::setlocale(LC_MESSAGES, nullptr);
    return messages != nullptr && std::string_view(messages).starts_with("ru");
}

bool CreateFolderLevel(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

namespace {

// Reads an open regular file of `size` bytes (as its status said) into `bytes`, and on in case it
// grew meanwhile, up to `maxBytes`; the system's error text, or empty.
std::string ReadOpenFile(int file, std::size_t size, std::size_t maxBytes, std::string& bytes) {
    // Callers append a few lines before writing the bytes back; leave room for them.
    bytes.reserve(size + 4096);
    bytes.resize(size);
    std::size_t done = 0;
    char tail[4096];
    for (;;) {
        // Read into the buffer while it has room, then on into `tail` in case the file grew.
        const bool room = done < bytes.size();
        char* const target = room ? bytes.data() + done : tail;
        const std::size_t wanted = room ? bytes.size() - done : sizeof tail;
        const ssize_t n = ::read(file, target, wanted);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            bytes.clear();
            return SystemErrorText(errno);
        }
        if (n == 0) {
            break;
        }
        if (!room) {
            if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
                bytes.clear();
                return SystemErrorText(EFBIG);
            }
            bytes.append(tail, static_cast<std::size_t>(n));
        }
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return {};
}

} // namespace

TFileReadResult TFileReadResult::NotOpened(int code) {
    TFileReadResult result;
    result.missingOrHeld = code == ENOENT || code == ENOTDIR;
    result.errorText = SystemErrorText(code);
    return result;
}

TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    // Without blocking: a FIFO or a device in the journal's place must not hang the program.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        return TFileReadResult::NotOpened(errno);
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
    result.errorText =
        ReadOpenFile(file.get(), static_cast<std::size_t>(info.st_size), maxBytes, result.bytes);
    if (!result.errorText.empty()) {
        return result;
    }
    if (::fstat(file.get(), &info) == 0) {
        result.stamp = StampOf(info);
    }
    // The bytes read, not the size now: a file that grew meanwhile counts as changed.
    result.stamp.size = result.bytes.size();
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

TFileStamp RegularFileStamp(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    TFileStamp stamp = StampOf(info);
    stamp.device = 0;
    stamp.file = 0;
    return stamp;
}

namespace {

// The file's last byte, none when it is empty; 0, or errno when it cannot be read.
int ReadLastByte(int fd, off_t size, std::string& last) {
    if (size == 0) {
        return 0;
    }
    char byte = 0;
    ssize_t got = 0;
    do {
        got = ::pread(fd, &byte, 1, size - 1);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return errno;
    }
    last.assign(&byte, static_cast<std::size_t>(got));
    return 0;
}

// Appends the bytes and makes them durable; a part that went in before a failure is taken back
// while it is still the end of the file.
TFileWriteResult WriteAppended(int fd, const std::string& bytes) {
    TFileWriteResult result;
    struct stat info {};
    const TFileSizeSignalHeld held;
    // One write, so that lines another program appends meanwhile stay whole beside ours.
    ssize_t n = -1;
    do {
        n = ::write(fd, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    int code = n < 0 ? errno : 0;
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    result.offset = n > 0 && end >= n ? static_cast<std::uint64_t>(end - n) : 0;
    if (n >= 0 && static_cast<std::size_t>(n) == bytes.size() && ::fsync(fd) != 0) {
        code = errno;
    }
    if (n < 0 || static_cast<std::size_t>(n) != bytes.size() || code != 0) {
        // Take back whatever part went in, while it is still the end of the file.
        bool takenBack = n <= 0;
        if (n > 0 && end >= n && ::fstat(fd, &info) == 0 && info.st_size == end &&
            ::ftruncate(fd, end - n) == 0) {
            ::fsync(fd);
            takenBack = true;
        }
        result = Failure(TWriteStatus::WriteCutShort, code != 0 ? code : ENOSPC);
        result.offset = n > 0 && end >= n ? static_cast<std::uint64_t>(end - n) : 0;
        result.bytesStay = !takenBack && static_cast<std::size_t>(n) == bytes.size();
        return result;
    }
    return result;
}

} // namespace

TFileWriteResult AppendToFile(const std::string& path, const TAppendBytes& bytesAfter,
                              const TAppendHook& hook) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        const int code = errno;
        return code == ENOENT ? ChangedMeanwhile() : Failure(TWriteStatus::CannotCreate, code);
    }
    if (const int refusal = RefusalOf(info)) {
        return Refusal(refusal);
    }
    // Open for reading too, to see how the file ends.
    FileDescriptor file(
        ::open(path.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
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
    std::string last;
    if (const int code = ReadLastByte(file.get(), info.st_size, last)) {
        return Failure(TWriteStatus::CannotCreate, code);
    }
    const std::string bytes = bytesAfter(last);
    if (hook) {
        hook(TAppendStep::BeforeWrite);
    }
    TFileWriteResult result = WriteAppended(file.get(), bytes);
    if (result.status != TWriteStatus::Written) {
        return result;
    }
    if (hook) {
        hook(TAppendStep::AfterSync);
    }
    if (::fstat(file.get(), &info) != 0) {
        return Failure(TWriteStatus::WriteCutShort, errno);
    }
    result.stamp = StampOf(info);
    // Another program may have put a copy in the journal's place meanwhile (an editor saving
    // it, `cp J J.new && mv J.new J`); the bytes then went to a file that is no longer it.
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0 || now.st_dev != info.st_dev || now.st_ino != info.st_ino) {
        result.status = TWriteStatus::Moved;
    }
    return result;
}

TFileWriteResult SyncFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!file.valid()) {
        return Failure(TWriteStatus::CannotCreate, errno);
    }
    struct stat info {};
    if (::fsync(file.get()) != 0 || ::fstat(file.get(), &info) != 0) {
        return Failure(TWriteStatus::WriteCutShort, errno);
    }
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(info)};
}

TFileWriteResult ReplaceWholeFile(const std::string& path, std::string_view bytes) {
    const TFileSizeSignalHeld held;
    // A symbolic link stays a link: the file it names is the one replaced.
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (const int refusal = RefusalOf(info); refusal != 0) {
            return Refusal(refusal);
        }
    }
    // Beside the target, so that the rename stays within one file system; created as any new
    // file is (0666 less the umask), then given the old file's permissions.
    std::string temporary = target + ".XXXXXX";
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.valid()) {
        return Failure(TWriteStatus::CannotCreate, errno);
    }
    const auto fail = [&temporary](TWriteStatus status, int code) {
        ::unlink(temporary.c_str());
        return Failure(status, code);
    };
    if (info.st_mode != 0) {
        ::fchmod(file.get(), info.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(file.get(), 0666 & ~mask);
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(TWriteStatus::WriteCutShort, n < 0 ? errno : EIO);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0) {
        return fail(TWriteStatus::WriteCutShort, errno);
    }
    if (file.Close() != 0) {
        return fail(TWriteStatus::WriteCutShort, errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(TWriteStatus::CannotCreate, errno);
    }
    SyncFolder(FolderOf(target));
    TFileWriteResult result;
    if (::stat(target.c_str(), &info) == 0) {
        result.stamp = StampOf(info);
    }
    return result;
}

} // namespace platform
