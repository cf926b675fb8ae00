#include "platform/FileService.h"

#include <cerrno>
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
    return TFileWriteResult{status, SystemErrorText(code)};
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

bool CreateFolderLevel(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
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
    return result;
}

TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode)) {
            return Failure(TWriteStatus::CannotCreate, EISDIR);
        }
        // A file marked read-only stays unchanged even for a user whom permissions do not stop.
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return Failure(TWriteStatus::CannotCreate, EACCES);
        }
        FileDescriptor probe(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (!probe.valid()) {
            return Failure(TWriteStatus::CannotCreate, errno);
        }
    }

    RemoveStaleTemporaries(path);
    const std::string temporaryBase =
        FolderOf(path) + "/" + TemporaryPrefix(path) + std::to_string(::getpid()) + "-";
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = temporaryBase + std::to_string(attempt) + ".tmp";
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
        ::fchmod(file.get(), existing.st_mode & 07777);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(TWriteStatus::WriteCutShort, n < 0 ? errno : ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(file.get()) != 0 || file.Close() != 0) {
        return fail(TWriteStatus::WriteCutShort, errno);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(TWriteStatus::CannotCreate, errno);
    }
    // Make the new name durable too.
    FileDescriptor folder(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) {
        ::fsync(folder.get());
    }
    return {};
}

} // namespace platform
