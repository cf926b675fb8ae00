// The viewer's read on Windows shares the file with readers, writers and deleters alike, where
// the trainer's own read allows readers only.
#include "platform/FileService.h"
#include "platform/SharedFileRead.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <windows.h>

namespace {

TEST(SharedFileRead, ReadsWhileAnotherProgramWritesTheFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("shared-read-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "Reestr.dat";
    std::ofstream(path, std::ios::binary) << " \r\nA B C 101\r\n";

    struct Case {
        const char* what;
        DWORD access;
        DWORD sharing;
    };
    const Case holders[] = {
        {"a writer that lets others read and write", GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE},
        {"a writer that lets others do anything", GENERIC_READ | GENERIC_WRITE | DELETE,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
    };
    for (const Case& holder : holders) {
        HANDLE handle = ::CreateFileW(path.wstring().c_str(), holder.access, holder.sharing,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << holder.what;
        const platform::TFileReadResult shared =
            platform::ReadWholeFileSharingAll(path.string(), 1 << 20);
        EXPECT_EQ(shared.errorText, "") << holder.what;
        EXPECT_EQ(shared.bytes, " \r\nA B C 101\r\n") << holder.what;
        // The trainer's read, which keeps writers out, is refused here.
        EXPECT_NE(platform::ReadWholeFile(path.string(), 1 << 20).errorText, "") << holder.what;
        ::CloseHandle(handle);
    }

    // A reader that allows nothing keeps even this read out, and says so.
    HANDLE exclusive = ::CreateFileW(path.wstring().c_str(), GENERIC_READ, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
    const platform::TFileReadResult refused =
        platform::ReadWholeFileSharingAll(path.string(), 1 << 20);
    EXPECT_TRUE(refused.missingOrHeld);
    EXPECT_NE(refused.errorText, "");
    ::CloseHandle(exclusive);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
