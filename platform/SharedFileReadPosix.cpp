/*
 * Reads a regular file of at most maxBytes into memory. The size from fstat only rejects large
 * files early and sizes the buffer; the loop reads until read() returns 0, so growth in the
 * meantime is noticed. Failures after opening leave no bytes, only an error text.
 */
#include "platform/SharedFileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// POSIX has no share modes: a plain read leaves everyone else free, and takes no lock.
TFileReadResult ReadWholeFileSharingAll(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the S_ISREG test then
    // turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return TFileReadResult::NotOpened(errno);
    }
    // The code arrives by value, so close() cannot overwrite the errno being reported.
    const auto fail = [&](int code) {
        ::close(fd);
        result.bytes.clear();
        result.errorText = SystemErrorText(code);
        return result;
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fail(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        return fail(EFBIG);
    }
    // The file may grow while it is read: read on to its end, within maxBytes.
    result.bytes.resize(static_cast<std::size_t>(info.st_size) + 4096);
    std::size_t done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done >= maxBytes) {
                return fail(EFBIG);
            }
            // One byte beyond the limit is enough to tell a file that is too large.
            result.bytes.resize(std::min(maxBytes + 1, done * 2));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(errno);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > maxBytes) {
        result.bytes.clear();
        result.errorText = SystemErrorText(EFBIG);
        return result;
    }
    result.bytes.resize(done);
    return result;
}

} // namespace platform
