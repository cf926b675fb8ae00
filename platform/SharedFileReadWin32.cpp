/*
 * Reads a file of at most maxBytes into memory through a handle that lets others read, write and
 * delete. The size asked for at the start rejects large files early and sizes the buffer, but the
 * end is where ReadFile delivers 0 bytes. Failures after opening close the handle and leave only
 * an error text.
 */
#include "platform/SharedFileRead.h"

#include "platform/Win32Text.h"

#include <algorithm>
#include <windows.h>

namespace platform {

TFileReadResult ReadWholeFileSharingAll(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    HANDLE file =
        ::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return TFileReadResult::NotOpened(static_cast<int>(::GetLastError()));
    }
    // GetLastError() is evaluated for the argument before CloseHandle runs and can change it.
    const auto fail = [&](DWORD code) {
        ::CloseHandle(file);
        result.bytes.clear();
        result.errorText = SystemErrorText(static_cast<int>(code));
        return result;
    };
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        return fail(::GetLastError());
    }
    // Compared in 64 bits before the size is narrowed to size_t below.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        return fail(ERROR_FILE_TOO_LARGE);
    }
    // The file may grow while it is read: read on to its end, within maxBytes.
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart) + 4096);
    std::size_t done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done >= maxBytes) {
                return fail(ERROR_FILE_TOO_LARGE);
            }
            result.bytes.resize(std::min(maxBytes + 1, done * 2));
        }
        DWORD n = 0;
        // ReadFile counts in a DWORD, so a request is capped at 1 GiB and larger files take
        // several rounds.
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - done, 1u << 30));
        if (!::ReadFile(file, result.bytes.data() + done, wanted, &n, nullptr)) {
            return fail(::GetLastError());
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    ::CloseHandle(file);
    // The spare 4096 bytes can take the read past the limit: with maxBytes 10000 and a size of
    // 9000, the buffer holds 13096.
    if (done > maxBytes) {
        result.bytes.clear();
        result.errorText = SystemErrorText(ERROR_FILE_TOO_LARGE);
        return result;
    }
    result.bytes.resize(done);
    return result;
}

} // namespace platform
