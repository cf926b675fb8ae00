/*
 * Locks a folder by taking an exclusive flock on its own descriptor, retrying until a deadline,
 * and keeps that descriptor open in the returned object, whose destructor closes it and so
 * releases the lock.
 */
#include "platform/FolderLock.h"

#include "platform/FileService.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

std::unique_ptr<TFolderLock> TFolderLock::Acquire(const std::string& folder,
                                                  std::chrono::milliseconds timeout,
                                                  std::string& errorText,
                                                  const std::function<void()>& whileWaiting) {
    // The folder itself carries the lock: it is never replaced, and it adds no file that the
    // teacher would see.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        errorText = SystemErrorText(errno);
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // LOCK_NB keeps the call from blocking, which leaves room for the deadline and the callback. A
    // timeout of zero still gets one try.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        // A held lock or an interrupting signal is retried; other errors end the wait at once.
        if ((code != EWOULDBLOCK && code != EINTR) ||
            std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            errorText =
                code == EWOULDBLOCK ? OwnErrorText(TOwnError::JournalInUse) : SystemErrorText(code);
            return nullptr;
        }
        if (whileWaiting) {
            whileWaiting();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::unique_ptr<TFolderLock>(new TFolderLock(fd));
}

// No other descriptor shares this lock unless the process forked, so closing it is enough.
TFolderLock::~TFolderLock() {
    ::close(static_cast<int>(handle_));
}

} // namespace platform
