/*
 * Reads, creates, appends to, flushes and replaces files through the Win32 API, turning UTF-8
 * paths into wide strings at the boundary. A failed system call comes back as a result that
 * carries a status or flag and a text made from its error code, so each code is fetched before
 * another call can overwrite it. Handles that bar other programs stay open while a file is
 * examined, changed and stamped. The stamp names the volume, file index, size and times, and
 * appending compares it with what the path names afterwards. Replacing goes through a temporary
 * file that is moved over the target at the end.
 */
#include "platform/FileService.h"

#include "platform/Paths.h"

#include "platform/Win32Text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <windows.h>

namespace platform {
namespace {

// Closes a handle when it goes out of scope.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    // A copy would close the same handle a second time.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    // CreateFileW reports failure with this value, not with null, so a null handle would count as
    // valid here.
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Forgetting the handle even after a failed close keeps the destructor from closing it again.
    // Closing twice is harmless: the second call finds nothing to close and returns true.
    bool Close() {
        const bool ok = handle_ == INVALID_HANDLE_VALUE || ::CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return ok;
    }

  private:
    HANDLE handle_;
};

TFileWriteResult Failure(TWriteStatus status, DWORD code) {
    return TFileWriteResult{status, SystemErrorText(static_cast<int>(code)), {}};
}

TFileWriteResult ChangedMeanwhile() {
    return TFileWriteResult{
        TWriteStatus::Changed, OwnErrorText(TOwnError::JournalKeepsChanging), {}};
}

// Shares its status with other failures to open; only the text tells them apart.
TFileWriteResult NotARegularFile() {
    return TFileWriteResult{
        TWriteStatus::CannotCreate, OwnErrorText(TOwnError::NotARegularFile), {}};
}

std::int64_t Ticks(FILETIME time) {
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    // High 1 and low 5 give 4294967301.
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
    // The index identifies a file only together with the volume serial number, so comparisons need
    // both.
    stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = Ticks(info.ftLastWriteTime);
    // This holds the creation time, so writing to the file in place does not move it.
    stamp.changed = Ticks(info.ftCreationTime);
    return stamp;
}

// Exclusive access, as creating the file anew would ask: fails while any other program has
// the journal open. Symbolic links are followed.
HANDLE OpenExclusively(const std::wstring& path, DWORD access) {
    // OPEN_EXISTING never creates, so a missing file shows up as ERROR_FILE_NOT_FOUND, which the
    // callers that create or append test for.
    return ::CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
}

// Which file a path names now; exists == false if none or the system cannot tell.
TFileStamp StampOf(const std::wstring& path) {
    // Asking for no access reads only metadata, which lets this open succeed even while
    // AppendToFile holds the same file without sharing.
    Handle file(::CreateFileW(path.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid() ? StampOf(file.get()) : TFileStamp{};
}

} // namespace

std::string SystemErrorText(int code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
    // pointer; LocalFree must release it. IGNORE_INSERTS is needed because some messages hold
    // placeholders for which no arguments are passed.
    const DWORD n = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // The text is copied out before the buffer is freed. A code without a message, say 99999,
    // becomes "System error 99999", and the buffer is then still null, which LocalFree accepts.
    std::string text =
        n > 0 ? Utf8FromWide(std::wstring_view(buffer, n)) : "System error " + std::to_string(code);
    ::LocalFree(buffer);
    return TrimmedErrorText(std::move(text));
}

// Asks by path without opening the file, so it also works while another program holds it. Device
// and file index are not filled in, so this stamp cannot show whether two paths name the same
// file. Folders, devices and failed queries give an empty stamp.
TFileStamp RegularFileStamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA info{};
    if (!::GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return {};
    }
    TFileStamp stamp;
    stamp.exists = true;
    stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modified = Ticks(info.ftLastWriteTime);
    stamp.changed = Ticks(info.ftCreationTime);
    return stamp;
}

// Makes the last level only, so the parent must exist already. A folder that is already there also
// gives false.
bool CreateFolderLevel(const std::string& path) {
    return ::CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != 0;
}

// Only the primary language is compared, so regional variants of Russian count too.
bool SystemSpeaksRussian() {
    // FormatMessage speaks the user's interface language.
    return PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_RUSSIAN;
}

TFileReadResult TFileReadResult::NotOpened(int code) {
    TFileReadResult result;
    const auto error = static_cast<DWORD>(code);
    // Another program holds it open for writing: a journal being appended to.
    result.missingOrHeld = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                           error == ERROR_SHARING_VIOLATION;
    result.errorText = SystemErrorText(code);
    return result;
}

TFileReadResult ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    TFileReadResult result;
    // Other programs may read meanwhile; none may write.
    Handle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        return TFileReadResult::NotOpened(static_cast<int>(::GetLastError()));
    }
    // A path can also name a device or a pipe, which has no meaningful size to read up to.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.errorText = OwnErrorText(TOwnError::NotARegularFile);
        return result;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.errorText = SystemErrorText(static_cast<int>(::GetLastError()));
        return result;
    }
    // A file of exactly maxBytes is still read. The check comes before the allocation, so an
    // oversized file costs no memory.
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        result.errorText = SystemErrorText(ERROR_FILE_TOO_LARGE);
        return result;
    }
    // Reserving before resizing gives one allocation and leaves at least 4096 bytes of spare
    // capacity behind the contents.
    result.bytes.reserve(static_cast<std::size_t>(size.QuadPart) + 4096);
    result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        DWORD n = 0;
        // ReadFile counts in 32 bits, so a request is capped at 1 GiB. A file of 2.5 GiB takes at
        // least three reads: 1, 1 and 0.5 GiB.
        const DWORD wanted = static_cast<DWORD>(
            std::min<std::size_t>(result.bytes.size() - done, std::size_t{1} << 30));
        if (!::ReadFile(file.get(), result.bytes.data() + done, wanted, &n, nullptr)) {
            result.errorText = SystemErrorText(static_cast<int>(::GetLastError()));
            // A failed read hands back no partial contents.
            result.bytes.clear();
            return result;
        }
        // Zero bytes without an error means the end came earlier than the size promised; the
        // resize below drops the unread tail.
        if (n == 0) {
            break;
        }
        done += n;
    }
    result.bytes.resize(done);
    // Taken while the handle still keeps writers out, so the times belong to the bytes just read.
    result.stamp = StampOf(file.get());
    result.stamp.size = done;
    return result;
}

TFileWriteResult CreateEmptyFile(const std::string& path) {
    const std::wstring target = WideFromUtf8(path);
    {
        // One that exists after all, perhaps held by another program.
        Handle existing(OpenExclusively(target, GENERIC_WRITE));
        // Fetched at once, as any later system call may replace it.
        const DWORD code = ::GetLastError();
        if (existing.valid()) {
            return ChangedMeanwhile();
        }
        // Only a missing file lets creation go on. A sharing violation, for instance, means that
        // the file exists and is held, and is reported as it is.
        if (code != ERROR_FILE_NOT_FOUND) {
            return Failure(TWriteStatus::CannotCreate, code);
        }
    }
    // CREATE_NEW checks and creates in one step. If another program makes the file after the check
    // above, this fails with ERROR_FILE_EXISTS instead of opening that file.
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

namespace {

// The file's last byte, none when it is empty; false when it cannot be read.
bool ReadLastByte(HANDLE file, LARGE_INTEGER size, std::string& last) {
    // `last` is left as the caller passed it.
    if (size.QuadPart == 0) {
        return true;
    }
    char byte = 0;
    DWORD got = 0;
    LARGE_INTEGER before{};
    // A file of 10 bytes is read at offset 9.
    before.QuadPart = size.QuadPart - 1;
    if (!::SetFilePointerEx(file, before, nullptr, FILE_BEGIN) ||
        !::ReadFile(file, &byte, 1, &got, nullptr)) {
        return false;
    }
    // `got` serves as the length, so a read that returns nothing leaves `last` empty.
    last.assign(&byte, got);
    return true;
}

// Writes the bytes at `end` and makes them durable; on a failure, what went in is taken back
// and the failure told.
std::optional<TFileWriteResult> WriteAppended(HANDLE file, LARGE_INTEGER end,
                                              const std::string& bytes) {
    // Stays 0 if the seek fails, which tells the code below that nothing has to be taken back.
    DWORD n = 0;
    const bool written =
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) &&
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
        n == bytes.size() && ::FlushFileBuffers(file);
    if (written) {
        return std::nullopt;
    }
    // Must come before the undo, whose own calls would replace the code.
    const DWORD code = ::GetLastError();
    // SetEndOfFile cuts at the current position, hence the seek first. With the end at 100 and 8
    // of 20 bytes written, the file shrinks from 108 back to 100.
    const bool takenBack =
        n == 0 || (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
    // A short write can count as a success and leave no error code; it is then told as a full
    // disk.
    TFileWriteResult failed =
        Failure(TWriteStatus::WriteCutShort, code != 0 ? code : ERROR_DISK_FULL);
    failed.offset = static_cast<std::uint64_t>(end.QuadPart);
    // True only if all the bytes went in, as when just the flush failed, and they could not be cut
    // off again.
    failed.bytesStay = !takenBack && n == bytes.size();
    return failed;
}

} // namespace

// One exclusive handle stays open from reading the last byte to the final stamp, so the bytes that
// bytesAfter makes still fit the file's end when they are written. The hook runs under that handle
// too: before the write, and again only once the flush has succeeded.
TFileWriteResult AppendToFile(const std::string& path, const TAppendBytes& bytesAfter,
                              const TAppendHook& hook) {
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
    // Exclusively, as the creating write would ask; the right to read, to see how the file
    // ends, and to write data, so that a failed write can be taken back.
    Handle file(OpenExclusively(target, FILE_READ_DATA | FILE_APPEND_DATA | FILE_WRITE_DATA |
                                            FILE_READ_ATTRIBUTES | SYNCHRONIZE));
    if (!file.valid()) {
        const DWORD code = ::GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? ChangedMeanwhile()
                                            : Failure(TWriteStatus::CannotCreate, code);
    }
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return NotARegularFile();
    }
    LARGE_INTEGER end{};
    if (!::GetFileSizeEx(file.get(), &end)) {
        return Failure(TWriteStatus::CannotCreate, ::GetLastError());
    }
    std::string last;
    if (!ReadLastByte(file.get(), end, last)) {
        return Failure(TWriteStatus::CannotCreate, ::GetLastError());
    }
    // Gets an empty string for an empty file, otherwise its last byte, so the new bytes can depend
    // on how the file ends.
    const std::string bytes = bytesAfter(last);
    if (hook) {
        hook(TAppendStep::BeforeWrite);
    }
    if (std::optional<TFileWriteResult> failed = WriteAppended(file.get(), end, bytes)) {
        return *failed;
    }
    if (hook) {
        hook(TAppendStep::AfterSync);
    }
    TFileWriteResult result{TWriteStatus::Written, {}, StampOf(file.get())};
    // Where the appended bytes begin, which is the file's size before the write.
    result.offset = static_cast<std::uint64_t>(end.QuadPart);
    // The handle shares nothing, so no other program can put a file in the journal's place
    // meanwhile; the check costs little and keeps the promise where sharing is not enforced.
    const TFileStamp now = StampOf(target);
    if (!now.exists || now.device != result.stamp.device || now.file != result.stamp.file) {
        // The bytes were written, but the path now names another file or none.
        result.status = TWriteStatus::Moved;
    }
    return result;
}

TFileWriteResult SyncFile(const std::string& path) {
    // FlushFileBuffers needs a handle with write access, though nothing is written here.
    Handle file(OpenExclusively(WideFromUtf8(path), GENERIC_WRITE));
    if (!file.valid()) {
        return Failure(TWriteStatus::CannotCreate, ::GetLastError());
    }
    if (!::FlushFileBuffers(file.get())) {
        return Failure(TWriteStatus::WriteCutShort, ::GetLastError());
    }
    return TFileWriteResult{TWriteStatus::Written, {}, StampOf(file.get())};
}

namespace {

// A new file beside the target, so that the move stays within one volume; its name in
// `temporary`, or INVALID_HANDLE_VALUE with the system's error code.
HANDLE CreateBeside(const std::wstring& target, std::wstring& temporary, DWORD& error) {
    // The process id separates running programs, the tick count plus attempt separates tries. For
    // process 1200 at tick 5000 the name ends in ".1200-5000.tmp", and a second try within the
    // same tick ends in "-5001.tmp".
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        temporary = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                    std::to_wstring(::GetTickCount() + attempt) + L".tmp";
        const HANDLE created = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            return created;
        }
        error = ::GetLastError();
        // Only a taken name is worth another try; other errors are returned at once.
        if (error != ERROR_FILE_EXISTS) {
            return INVALID_HANDLE_VALUE;
        }
    }
    error = ERROR_FILE_EXISTS;
    return INVALID_HANDLE_VALUE;
}

} // namespace

// The target keeps its old contents until the move, so a failure while writing leaves it
// untouched. A missing target is fine, and empty bytes make an empty file.
TFileWriteResult ReplaceWholeFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = WideFromUtf8(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return NotARegularFile();
        }
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
            return Failure(TWriteStatus::CannotCreate, ERROR_ACCESS_DENIED);
        }
    }
    std::wstring temporary;
    DWORD createError = ERROR_SUCCESS;
    Handle file(CreateBeside(target, temporary, createError));
    if (!file.valid()) {
        return Failure(TWriteStatus::CannotCreate, createError);
    }
    // The handle shares nothing, so it must be closed before the temporary file can be deleted.
    // The code arrives by value, fetched before these calls can change it.
    const auto fail = [&temporary, &file](TWriteStatus status, DWORD code) {
        file.Close();
        ::DeleteFileW(temporary.c_str());
        return Failure(status, code);
    };
    for (std::size_t done = 0; done < bytes.size();) {
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        // Writing nothing counts as a failure, since the loop would otherwise never advance.
        if (!::WriteFile(file.get(), bytes.data() + done, wanted, &written, nullptr) ||
            written == 0) {
            const DWORD code = ::GetLastError();
            return fail(TWriteStatus::WriteCutShort, code != 0 ? code : ERROR_WRITE_FAULT);
        }
        done += written;
    }
    // The contents must reach the disk before the move, or the target's name could end up on
    // unfinished data after a crash.
    if (!::FlushFileBuffers(file.get())) {
        return fail(TWriteStatus::WriteCutShort, ::GetLastError());
    }
    // An open, unshared handle would make the move fail. Close has already given up the handle, so
    // only the temporary file is left to remove.
    if (!file.Close()) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Failure(TWriteStatus::WriteCutShort, code);
    }
    // WRITE_THROUGH returns only after the move has reached the disk. Copying between volumes is
    // not allowed here, which is why the temporary file lies beside the target.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return Failure(TWriteStatus::CannotCreate, code);
    }
    TFileWriteResult result;
    Handle written(::CreateFileW(target.c_str(), 0,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // If the reopening fails, the stamp stays empty.
    if (written.valid()) {
        result.stamp = StampOf(written.get());
    }
    return result;
}

// Windows has no signal for a file-size limit.
TFileSizeSignalHeld::TFileSizeSignalHeld() : previous_{} {}
TFileSizeSignalHeld::~TFileSizeSignalHeld() = default;

} // namespace platform
