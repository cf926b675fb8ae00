#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

// Keeps other copies of the program out of a folder's journal while it lives. The operating
// system drops the lock of a process that dies, so a dead copy never blocks the others.
class TFolderLock {
  public:
    // Waits up to `timeout` for the lock, calling whileWaiting (if any) every few milliseconds
    // meanwhile. On failure returns nullptr and sets errorText.
    static std::unique_ptr<TFolderLock> Acquire(const std::string& folder,
                                                std::chrono::milliseconds timeout,
                                                std::string& errorText,
                                                const std::function<void()>& whileWaiting = {});
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;

  private:
    explicit TFolderLock(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_;
};

} // namespace platform
