#include "platform/FileService.h"

#include "platform/Win32Text.h"

#include <cstring>
#include <windows.h>

namespace platform {
namespace {

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        const bool ok = handle_ == INVALID_HANDLE_VALUE || ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE handle_;
};

std::wstring FolderOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : path.substr(0, separator);
}

std::wstring NameOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// Temporary files are named "." + journal name + "-" + a unique suffix + ".tmp".
std::wstring TemporaryPrefix(const std::wstring& path) {
    return FolderOf(path) + L"\\." + NameOf(path) + L"-";
}

// A temporary file left by a copy of the program that was killed mid-write. Callers hold the
// folder's lock, so no live copy is writing one.
void RemoveStaleTemporaries(const std::wstring& path) {
    WIN32_FIND_DATAW found;
    const std::wstring pattern = TemporaryPrefix(path) + L"*.tmp";
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        ::DeleteFileW((FolderOf(path) + L"\\" + found.cFileName).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

TFileWriteResult Failure(TWriteStatus status, DWORD code) {
    return TFileWriteResult{status, SystemErrorText(static_cast<int>(code))};
}

} // namespace

std::string SystemErrorText(int code) {
    wchar_t* buffer = nullptr;
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text =
        n > 0 ? Utf8FromWide(std::wstring_view(buffer, n)) : "System error " + std::to_string(code);
    ::LocalFree(buffer);
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

bool CreateFolderLevel(const std::string& path) {
    return ::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != 0;
}

TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    // Other programs may read meanwhile; none may write.
    Handle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD code = ::GetLastError();
        result.missingOrHeld = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                               code == ERROR_SHARING_VIOLATION;
        result.errorText = SystemErrorText(static_cast<int>(code));
        return result;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.errorText = SystemErrorText(static_cast<int>(::GetLastError()));
        return result;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        result.errorText = SystemErrorText(ERROR_FILE_TOO_LARGE);
        return result;
    }
    result.bytes.reserve(static_cast<std::size_t>(size.QuadPart) + 4096);
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        DWORD n = 0;
        const DWORD wanted = static_cast<DWORD>(
            std::min<std::size_t>(result.bytes.size() - done, std::size_t{1} << 30));
        if (!::ReadFile(file.get(), result.bytes.data() + done, wanted, &n, nullptr)) {
            result.errorText = SystemErrorText(static_cast<int>(::GetLastError()));
            result.bytes.clear();
            return result;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    result.bytes.resize(done);
    return result;
}

TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes) {
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
            return Failure(TWriteStatus::CannotCreate, ERROR_ACCESS_DENIED);
        }
        // Exclusive access, as creating the file anew would ask: fails while any other program
        // has the journal open.
        Handle probe(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe.valid()) {
            return Failure(TWriteStatus::CannotCreate, ::GetLastError());
        }
    }

    RemoveStaleTemporaries(target);
    const std::wstring base =
        TemporaryPrefix(target) + std::to_wstring(::GetCurrentProcessId()) + L"-";
    std::wstring temporary;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = base + std::to_wstring(attempt) + L".tmp";
        created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        const DWORD code = ::GetLastError();
        if (created == INVALID_HANDLE_VALUE && (code != ERROR_FILE_EXISTS || attempt == 100)) {
            return Failure(TWriteStatus::CannotCreate, code);
        }
    }
    Handle file(created);
    const auto fail = [&](TWriteStatus status, DWORD code) {
        file.Close();
        ::DeleteFileW(temporary.c_str());
        return Failure(status, code);
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD n = 0;
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, std::size_t{1} << 30));
        if (!::WriteFile(file.get(), bytes.data() + done, wanted, &n, nullptr) || n == 0) {
            return fail(TWriteStatus::WriteCutShort, ::GetLastError());
        }
        done += n;
    }
    if (!::FlushFileBuffers(file.get())) {
        return fail(TWriteStatus::WriteCutShort, ::GetLastError());
    }
    file.Close();
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return fail(TWriteStatus::CannotCreate, ::GetLastError());
    }
    return {};
}

} // namespace platform
