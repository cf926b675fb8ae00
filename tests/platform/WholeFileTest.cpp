/*
 * Checks replacing a whole file: either the new bytes are there in full, or the old file stays and
 * an error text says why. Each test works in a temporary folder of its own, and where leftovers
 * matter the folder's entries are counted. The failure cases run through InChild, because they
 * change limits, mounts, descriptors or system calls that the other tests still need; the child
 * sends its finding back as a status number.
 */
#include "platform/FileService.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#ifndef _WIN32
#include "tests/support/FailingCalls.h"
#include "tests/support/InChild.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace platform {
namespace {

// Counts the folder's direct entries, subfolders included, without going down into them.
std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(WholeFile, ReplacesTheFileWithAllTheBytes) {
    TempFolder folder;
    const std::string path = folder / "report.csv";
    const std::string bytes(300000, 'x');
    // A new file, then one replaced by fewer bytes: nothing of the old one stays.
    for (const std::string& content : {bytes, std::string("short\r\n")}) {
        const TFileWriteResult result = ReplaceWholeFile(path, content);
        EXPECT_EQ(result.status, TWriteStatus::Written) << result.errorText;
        EXPECT_EQ(ReadBytes(path), content);
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << "no temporary file is left";
    }
}

TEST(WholeFile, AFileMarkedReadOnlyOrAFolderIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder / "old.csv";
    WriteBytes(path, "old\r\n");
    // On POSIX, renaming over a file needs write permission on the folder and not on the file, so
    // a read-only target is a case of its own that has to be refused.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    TFileWriteResult result = ReplaceWholeFile(path, "new");
    EXPECT_EQ(result.status, TWriteStatus::CannotCreate);
    EXPECT_FALSE(result.errorText.empty());
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    const std::string sub = folder / "folder";
    std::filesystem::create_directory(sub);
    result = ReplaceWholeFile(sub, "new");
    EXPECT_EQ(result.status, TWriteStatus::CannotCreate);
    EXPECT_TRUE(std::filesystem::is_directory(sub));

    result = ReplaceWholeFile(folder / "missing/file.csv", "new");
    EXPECT_EQ(result.status, TWriteStatus::CannotCreate);
    EXPECT_FALSE(result.errorText.empty());
}

#ifndef _WIN32
TEST(WholeFile, KeepsTheFilesPermissions) {
    TempFolder folder;
    const std::string path = folder / "shared.csv";
    WriteBytes(path, "old");
    ::chmod(path.c_str(), 0664);
    ASSERT_EQ(ReplaceWholeFile(path, "new").status, TWriteStatus::Written);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask keeps only the permission, set-id and sticky
    // bits. chmod ignores the umask, so exactly 0664 is expected.
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

// Every way a write can fail leaves the old bytes and no temporary file, and says why.
TEST(WholeFile, AFailedWriteKeepsTheOldBytes) {
    enum class TFault { FileSizeLimit, WriteError, SyncError, FullDisk };
    struct TCase {
        const char* name;
        TFault fault;
    };
    const std::string old = "Фамилия;Имя\r\nИванов;Иван\r\n";
    const std::string bytes(200000, 'y');
    for (const TCase c :
         {TCase{"file-size limit", TFault::FileSizeLimit}, TCase{"write error", TFault::WriteError},
          TCase{"sync error", TFault::SyncError}, TCase{"full disk", TFault::FullDisk}}) {
        TempFolder folder;
        const std::string path = folder / "export.csv";
        WriteBytes(path, old);
        // 0: kept and told; 1: replaced; 2: not told; 3: the old bytes changed; 77: no full disk
        // can be made here.
        const int status = InChild([&] {
            std::string target = path;
            if (c.fault == TFault::FileSizeLimit) {
                // Half of the 200000 bytes to be written, so the file cannot be completed.
                const rlimit fileSize{100000, 100000};
                ::setrlimit(RLIMIT_FSIZE, &fileSize);
            } else if (c.fault == TFault::FullDisk) {
                // A small file system of this process's own, filled up but for a few bytes.
                if (::unshare(CLONE_NEWNS) != 0 ||
                    ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    ::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
                    return 77;
                }
                // The new mount hides what the folder held, so the old file is written again
                // inside it. With 4 KiB pages the filler then takes 15 of the 16 pages and the old
                // file the last one.
                WriteBytes(path, old);
                WriteBytes(folder / "filler", std::string(60 * 1024, 'f'));
            } else {
                // Descriptors below 100 taken, so that the new file's is 100 or more.
                const int null = ::open("/dev/null", O_RDONLY);
                // F_GETFD gives -1 for a number that is not open, so only free numbers are filled
                // and descriptors already in use keep their files.
                for (int fd = 3; fd < 100; ++fd) {
                    if (::fcntl(fd, F_GETFD) == -1) {
                        ::dup2(null, fd);
                    }
                }
                if (c.fault == TFault::WriteError) {
                    FailCallsFromDescriptor100({SYS_write});
                } else {
                    // Both sync calls fail, so the case does not depend on which of them the write
                    // uses.
                    FailCallsFromDescriptor100({SYS_fsync, SYS_fdatasync});
                }
            }
            const TFileWriteResult result = ReplaceWholeFile(target, bytes);
            if (result.status == TWriteStatus::Written) {
                return 1;
            }
            if (result.errorText.empty()) {
                return 2;
            }
            if (ReadBytes(target) != old) {
                return 3;
            }
            // The full disk holds the filler beside the old file, hence two entries there and one
            // elsewhere. Status 4 means another number, such as a temporary file left behind.
            return FilesIn(folder.Path()) == (c.fault == TFault::FullDisk ? 2u : 1u) ? 0 : 4;
        });
        if (status == 77) {
            std::cout << "[ NOTE     ] " << c.name
                      << ": no file system of its own can be mounted here (not root)\n";
            continue;
        }
        EXPECT_EQ(status, 0) << c.name;
        // After the full-disk case this reads the file under the child's private mount, which the
        // parent does not see; in the other cases it is the very file the child tried to replace.
        EXPECT_EQ(ReadBytes(path), old) << c.name;
    }
}
#endif

} // namespace
} // namespace platform
