/*
 * Locks a folder by holding a file inside it open without sharing, retrying until a deadline, and
 * keeps the handle in the returned object, whose destructor closes it and so lets the next copy
 * in.
 */
#include "platform/FolderLock.h"

#include "platform/FileService.h"
#include "platform/Win32Text.h"

#include <thread>
#include <windows.h>

namespace platform {

std::unique_ptr<TFolderLock> TFolderLock::Acquire(const std::string& folder,
                                                  std::chrono::milliseconds timeout,
                                                  std::string& errorText,
                                                  const std::function<void()>& whileWaiting) {
    // A hidden lock file, opened without sharing: the system closes it when its holder dies.
    const std::wstring path = WideFromUtf8(folder) + L"\\.journal.lock";
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // OPEN_ALWAYS takes the file whether or not it exists, so one left from an earlier run
        // does no harm: the open handle is the lock, not the file's presence.
        HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            return std::unique_ptr<TFolderLock>(
                new TFolderLock(reinterpret_cast<std::intptr_t>(handle)));
        }
        const DWORD code = ::GetLastError();
        // Only a sharing violation means that someone holds the lock. Others, such as a missing
        // folder, would not pass by waiting.
        if (code != ERROR_SHARING_VIOLATION) {
            errorText = SystemErrorText(static_cast<int>(code));
            return nullptr;
        }
        // Checked after the attempt, so a timeout of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            errorText = OwnErrorText(TOwnError::JournalInUse);
            return nullptr;
        }
        if (whileWaiting) {
            whileWaiting();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TFolderLock::~TFolderLock() {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace platform
