#include "journal/JournalError.h"
#include "journal/RegisterJournal.h"
#include "puzzle/ResultSummary.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FailingCalls.h"
#include "tests/support/InChild.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <random>
#include <set>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace journal;
using namespace puzzle;

std::string Record(int copy, int i) {
    return " \r\ncopy" + std::to_string(copy) + " n p " + std::to_string(i) + "\r\n";
}

// One registration, as "НАЧАТЬ" makes it.
void Register(TRegisterJournal& journal, int copy, int i) {
    TRegisterJournal::TSession session(journal);
    journal.LoadOrCreate();
    journal.AppendRegistration("copy" + std::to_string(copy), "n", "p", std::to_string(i));
}

size_t FilesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator()));
}

TEST(JournalFaults, AWriteCutShortReportsAndKeepsThePreviousJournal) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    std::string previous;
    for (int i = 0; i < 40; ++i) {
        previous += Record(0, i);
    }
    WriteBytes(path, previous);

    TResultSummary summary{{"count 8", "grade", "date", "start", "end"}};
    std::mt19937 random(7);
    for (int run = 0; run < 25; ++run) {
        // Room for only part of the new journal.
        const rlim_t limit = std::uniform_int_distribution<rlim_t>(0, previous.size() + 20)(random);
        const int status = InChild([&] {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            try {
                TRegisterJournal(path).AppendResult(summary);
            } catch (const TJournalError& error) {
                return std::string(error.what()) == "Stream write error" ? 0 : 2;
            }
            return 1;
        });
        EXPECT_EQ(status, 0) << "limit " << limit;
        EXPECT_EQ(ReadBytes(path), previous) << "limit " << limit;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << "no temporary file is left";
    }
}

// The journal is in normal form after its first write, so the copy appends in place: a kill
// can cut only its own new lines short, and every earlier byte stays.
TEST(JournalFaults, AKilledCopyLeavesEveryEarlierByteAndTheNextWriteGoesOnAfterIt) {
    std::mt19937 random(11);
    int interrupted = 0;
    for (int run = 0; run < 200; ++run) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRegisterJournal journal(path);
            for (int i = 0;; ++i) {
                Register(journal, 0, i);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        // Nothing yet, or the records 0 .. k-1 whole and at most the start of record k.
        const std::string journal = ReadBytes(path);
        std::string whole;
        int k = 0;
        while (whole.size() + Record(0, k).size() <= journal.size()) {
            whole += Record(0, k++);
        }
        ASSERT_TRUE(journal.starts_with(whole)) << "run " << run;
        const std::string tail = journal.substr(whole.size());
        ASSERT_TRUE(Record(0, k).starts_with(tail)) << "run " << run << ": " << tail;
        interrupted += journal.empty() ? 0 : 1;

        // The next write keeps a cut line as it is and starts its record on a line of its own.
        if (std::filesystem::exists(path)) {
            TRegisterJournal next(path);
            Register(next, 1, 0);
            std::string expected;
            if (journal.empty() || journal.ends_with("\r\n")) {
                expected = journal + Record(1, 0);
            } else if (journal.ends_with('\r')) {
                expected = journal + "\n" + Record(1, 0);
            } else {
                expected = journal + "\r\n \r\ncopy1 n p 0";
            }
            EXPECT_EQ(ReadBytes(path), expected) << "run " << run;
            EXPECT_EQ(FilesIn(folder.Path()), 1u);
        }
    }
    EXPECT_GT(interrupted, 0);
}

// A journal with other line breaks is appended to like any other: a kill leaves every earlier
// byte as it was and at most the start of the new record, and the next write goes on after it.
TEST(JournalFaults, AKilledAppendToAJournalWithLfBreaksLeavesEveryEarlierByte) {
    std::string old;
    for (int i = 0; i < 3000; ++i) {
        old += " \ncopy0 n p " + std::to_string(i) + "\n";
    }
    std::mt19937 random(5);
    int appended = 0;
    for (int run = 0; run < 60; ++run) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, old);
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRegisterJournal journal(path);
            Register(journal, 1, 0);
            ::_exit(0);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 40000)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);

        const std::string journal = ReadBytes(path);
        ASSERT_TRUE(journal.starts_with(old)) << "run " << run;
        ASSERT_TRUE(Record(1, 0).starts_with(journal.substr(old.size()))) << "run " << run;
        appended += journal.size() > old.size() ? 1 : 0;
        TRegisterJournal next(path);
        Register(next, 2, 0);
        const std::string after = ReadBytes(path);
        EXPECT_TRUE(after.starts_with(journal)) << "run " << run;
        EXPECT_TRUE(after.ends_with(Record(2, 0))) << "run " << run;
        EXPECT_EQ(FilesIn(folder.Path()), 1u) << "run " << run;
    }
    EXPECT_GT(appended, 0);
    EXPECT_LT(appended, 60);
}

// Makes fsync, fdatasync and ftruncate fail with EIO on descriptors numbered from 100 up, as a
// failing disk would, while those numbered below work.
void FailSyncAndCutBackFromDescriptor100() {
    FailCallsFromDescriptor100({SYS_fsync, SYS_fdatasync, SYS_ftruncate});
}

// With EIO on both the sync and the cut-back, the record stays in the file although the write
// failed: every retry of the same record finds it there instead of writing it again, and
// reports success once the disk works again.
TEST(JournalFaults, ARecordLeftByAFailedSyncIsFoundByTheRetryNotWrittenTwice) {
    struct Case {
        const char* what;
        bool registration;
        std::string record;
        // Each close of the window builds the result anew, with the time of that close.
        bool laterEndEachTry = false;
    };
    const Case cases[] = {
        {"registration", true, " \r\ncopy0 n p 1\r\n"},
        {"result", false, "count 8\r\ngrade\r\ndate\r\nstart\r\nend\r\n"},
        {"result with a later end", false, "count 8\r\ngrade\r\ndate\r\nstart\r\nend\r\n", true},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, "old\r\n");
        const int status = InChild([&] {
            // The free descriptors below 200 taken, so that the journal's get numbers from 200.
            std::vector<int> taken;
            const int null = ::open("/dev/null", O_RDONLY);
            for (int fd = 3; fd < 200; ++fd) {
                if (::fcntl(fd, F_GETFD) == -1 && ::dup2(null, fd) == fd) {
                    taken.push_back(fd);
                }
            }
            FailSyncAndCutBackFromDescriptor100();
            TRegisterJournal journal(path);
            int tries = 0;
            const auto attempt = [&] {
                const std::string end =
                    c.laterEndEachTry && tries > 0 ? "end " + std::to_string(tries) : "end";
                ++tries;
                return ErrorOf([&] {
                    if (c.registration) {
                        Register(journal, 0, 1);
                    } else {
                        journal.AppendResult(
                            TResultSummary{{"count 8", "grade", "date", "start", end}});
                    }
                });
            };
            const std::string once = "old\r\n" + c.record;
            if (attempt() != "Stream write error" || ReadBytes(path) != once) {
                return 1;
            }
            // The disk still failing: an error again, and the record still once.
            if (attempt() != "Stream write error" || ReadBytes(path) != once) {
                return 2;
            }
            for (const int fd : taken) {
                ::close(fd);
            }
            if (attempt() != "" || ReadBytes(path) != once) {
                return 3;
            }
            // The next record goes on after it.
            journal.AppendResult(TResultSummary{{"a", "b", "c", "d", "e"}});
            return ReadBytes(path) == once + "a\r\nb\r\nc\r\nd\r\ne\r\n" ? 0 : 4;
        });
        EXPECT_EQ(status, 0) << c.what;
    }
}

TEST(JournalFaults, CopiesAppendingTogetherLoseNothing) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    constexpr int kCopies = 8;
    constexpr int kAppends = 40;
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = 0;
            try {
                TRegisterJournal journal(path);
                for (int i = 0; i < kAppends; ++i) {
                    Register(journal, copy, i);
                }
            } catch (...) {
                code = 1;
            }
            ::_exit(code);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::multiset<std::string> lines;
    std::istringstream journal(ReadBytes(path));
    for (std::string line; std::getline(journal, line);) {
        lines.insert(line);
    }
    EXPECT_EQ(lines.count(" \r"), static_cast<size_t>(kCopies * kAppends));
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int i = 0; i < kAppends; ++i) {
            EXPECT_EQ(
                lines.count("copy" + std::to_string(copy) + " n p " + std::to_string(i) + "\r"),
                1u);
        }
    }
    EXPECT_EQ(lines.size(), static_cast<size_t>(2 * kCopies * kAppends));
}

} // namespace
