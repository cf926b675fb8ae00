#include "journal/JournalError.h"
#include "journal/RegisterJournal.h"
#include "tests/journal/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string Record(int copy, int i) {
    return " \r\ncopy" + std::to_string(copy) + " n p " + std::to_string(i) + "\r\n";
}

// One registration, as "НАЧАТЬ" makes it.
void Register(TRegisterJournal& journal, int copy, int i) {
    TRegisterJournal::TSession session(journal);
    journal.LoadOrCreate();
    journal.AppendRegistration("copy" + std::to_string(copy), "n", "p", std::to_string(i));
}

// Runs `body` in a child process; returns its exit status.
template <typename Body> int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            code = body();
        } catch (...) {
            code = 99;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

TEST(JournalFaults, AKilledCopyAlwaysLeavesACompleteEarlierJournal) {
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

        // Nothing yet, or the records 0 .. k-1 whole, nothing else.
        const std::string journal = ReadBytes(path);
        std::string expected;
        for (int i = 0; expected.size() < journal.size(); ++i) {
            expected += Record(0, i);
        }
        ASSERT_EQ(journal, expected) << "run " << run;
        interrupted += journal.empty() ? 0 : 1;

        // A temporary file of the killed copy does not survive the next write.
        if (std::filesystem::exists(path)) {
            TRegisterJournal next(path);
            Register(next, 1, 0);
            EXPECT_EQ(ReadBytes(path), journal + Record(1, 0));
            EXPECT_EQ(FilesIn(folder.Path()), 1u);
        }
    }
    EXPECT_GT(interrupted, 0);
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
