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
    return TFileWriteResult{status, SystemErrorText(static_cast<int>(code)), {}};
}

TFileWriteResult ChangedMeanwhile() {
    return TFileWriteResult{
        TWriteStatus::Changed, OwnErrorText(TOwnError::JournalKeepsChanging), {}};
}

TFileWriteResult NotARegularFile() {
    return TFileWriteResult{
        TWriteStatus::CannotCreate, OwnErrorText(TOwnError::NotARegularFile), {}};
}

std::int64_t Ticks(FILETIME time) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                     time.dwLowDateTime);
}

// The stamp of an open file; exists == false if the system cannot tell.
TFileStamp StampOf(HANDLE file) {
    TFileStamp stamp;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = info.dwVolumeSerialNumber;
    stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = Ticks(info.ftLastWriteTime);
    stamp.changed = Ticks(info.ftCreationTime);
    return stamp;
}

// Exclusive access, as creating the file anew would ask: fails while any other program has
// the journal open. Symbolic links are followed.
HANDLE OpenExclusively(const std::wstring& path, DWORD access) {
    return ::CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// The path of the file a (possibly linked) path leads to; the path itself if it cannot tell.
std::wstring FinalPathOf(const std::wstring& path) {
    Handle file(::CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) {
        return path;
    }
    wchar_t buffer[MAX_PATH * 4];
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), buffer, MAX_PATH * 4,
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0 || n >= MAX_PATH * 4) {
        return path;
    }
    return std::wstring(buffer, n);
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

bool SystemSpeaksRussian() {
    // FormatMessage speaks the user's interface language.
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN;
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
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.errorText = OwnErrorText(TOwnError::NotARegularFile);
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
    result.stamp = StampOf(file.get());
    result.stamp.size = done;
    return result;
}

TFileWriteResult CreateEmptyFile(const std::string& path) {
    const std::wstring target = WideFromUtf8(path);
    {
        // One that exists after all, perhaps held by another program.
        Handle existing(OpenExclusively(target, GENERIC_WRITE));
        const DWORD code = ::GetLastError();
        if (existing.valid()) {
            return ChangedMeanwhile();
        }
        if (code != ERROR_FILE_NOT_FOUND) {
            return Failure(TWriteStatus::CannotCreate, code);
        }
    }
    Handle file(::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_EXISTS ? ChangedMeanwhile()
                                         : Failure(TWriteStatus::CannotCreate, code);
    }
    if (!::FlushFileBuffers(file.get())) {
        return Failure(TWriteStatus::CannotCreate, ::GetLastError());
    }
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(file.get())};
}

TFileWriteResult AppendToFile(const std::string& path, std::string_view bytes,
                              const TFileStamp& expected) {
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? ChangedMeanwhile()
                                            : Failure(TWriteStatus::CannotCreate, code);
    }
    if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
        return Failure(TWriteStatus::CannotCreate, ERROR_ACCESS_DENIED);
    }
    // Append access, exclusively, as the creating write would ask; the right to write data too,
    // so that a failed write can be taken back.
    Handle file(OpenExclusively(target, FILE_APPEND_DATA | FILE_WRITE_DATA | FILE_READ_ATTRIBUTES |
                                            SYNCHRONIZE));
    if (!file.valid()) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? ChangedMeanwhile()
                                            : Failure(TWriteStatus::CannotCreate, code);
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return NotARegularFile();
    }
    if (StampOf(file.get()) != expected) {
        return ChangedMeanwhile();
    }
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(expected.size);
    DWORD n = 0;
    const bool written =
        ::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) &&
        ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
        n == bytes.size() && ::FlushFileBuffers(file.get());
    if (!written) {
        const DWORD code = ::GetLastError();
        // Take back whatever part went in.
        if (::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN)) {
            ::SetEndOfFile(file.get());
        }
        return Failure(TWriteStatus::WriteCutShort, code != 0 ? code : ERROR_DISK_FULL);
    }
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(file.get())};
}

TFileWriteResult ReplaceFileSafely(const std::string& path, std::string_view bytes,
                                   const TFileStamp& expected) {
    // A symbolic link stays where it is: its target is replaced.
    const std::wstring target = FinalPathOf(WideFromUtf8(path));
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists != expected.exists) {
        return ChangedMeanwhile();
    }
    if (exists) {
        if ((attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
            return Failure(TWriteStatus::CannotCreate, ERROR_ACCESS_DENIED);
        }
        Handle probe(OpenExclusively(target, GENERIC_WRITE));
        if (!probe.valid()) {
            return Failure(TWriteStatus::CannotCreate, ::GetLastError());
        }
        if (::GetFileType(probe.get()) != FILE_TYPE_DISK) {
            return NotARegularFile();
        }
        if (StampOf(probe.get()) != expected) {
            return ChangedMeanwhile();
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
    if (exists) {
        // The journal's attributes from the start (ReplaceFile keeps them on Windows; not every
        // system that runs the program does).
        const DWORD kept =
            attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                          FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        ::SetFileAttributesW(temporary.c_str(), kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
    }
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
    // ReplaceFile keeps the journal's attributes and access rights; a new journal is moved in.
    const bool replaced =
        exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) != 0
               : ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH) != 0;
    if (!replaced) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Failure(TWriteStatus::CannotCreate, code);
    }
    TFileWriteResult written;
    Handle result(::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (result.valid()) {
        written.stamp = StampOf(result.get());
    }
    return written;
}

} // namespace platform
