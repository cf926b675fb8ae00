// The journal against hostile input and odd files: forged records, FIFOs and devices, links,
// owners and modes, file-size limits, private journals, other writers, failed operations.
#include "journal/ControlCharacters.h"
#include "journal/RegisterJournal.h"
#include "platform/FileService.h"
#include "puzzle/ResultSummary.h"
#include "tests/support/Cp1251.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/InChild.h"
#include "tests/support/TempFolder.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <random>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace journal;
using namespace puzzle;

using namespace std::chrono_literals;

TResultSummary Summary() {
    return TResultSummary{{"count 8", "grade 4", "date", "start", "end"}};
}

void Register(TRegisterJournal& journal, const std::string& surname) {
    TRegisterJournal::TSession session(journal);
    journal.LoadOrCreate();
    journal.AppendRegistration(surname, "B", "C", "1");
}

// As root, runs this very test again without the right to override file permissions, as a
// student would run the program; true in the run that should do the work.
bool RunsAsAStudent(const char* test) {
    if (::geteuid() != 0 || std::getenv("CROSSWORD_WITHOUT_DAC_OVERRIDE") != nullptr) {
        return true;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "CROSSWORD_WITHOUT_DAC_OVERRIDE=1 capsh --drop=cap_dac_override,cap_dac_read_search "
        "-- -c '" +
        self + " --gtest_filter=" + test + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return false;
}

// The file's access list as getfacl shows it; empty if it cannot tell.
std::string AccessListOf(const std::string& path) {
    std::string text;
    if (FILE* pipe = ::popen(("getfacl -c " + path + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            text += buffer;
        }
        ::pclose(pipe);
    }
    return text;
}

// 1. A field can never add a line or a control character to the journal.
TEST(JournalIntegrity, FieldsCannotForgeRecordsOrSlipControlCharactersIn) {
    struct Case {
        const char* what;
        std::string fields[4];
        std::string identity;
    };
    const Case cases[] = {
        {"a whole forged attempt",
         {"Пётр\r\nкол-во отвеченных 10\r\nОценка 5\r\n", "B", "C", "1"},
         W("Пётр??кол-во отвеченных 10??Оценка 5?? B C 1")},
        {"LF alone, CR alone", {"a\nb", "c\rd", "e\n\rf", "\r"}, "a?b c?d e??f ?"},
        {"NUL, TAB, ESC sequence, DEL",
         {std::string("a\0b", 3), "\tB", "\x1B[8mC", "1\x7F"},
         "a?b ?B ?[8mC 1?"},
        {"every C0 control",
         {std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F", 12),
          "\x10\x11\x12\x13\x14\x15\x16\x17", "\x18\x19\x1A\x1C\x1D\x1E\x1F", ""},
         "???????????? ???????? ??????? "},
        // Bytes 80-9F are letters and signs in Windows-1251 ("Ђ", "…", "™"), not controls.
        {"Windows-1251 letters where Unicode has C1",
         {"Ђ…™", "џ", "\u00A0я", " "},
         "\x80\x85\x99 \x9F \xA0\xFF  "},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        TRegisterJournal journal(path);
        journal.LoadOrCreate();
        journal.AppendRegistration(c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        EXPECT_EQ(ReadBytes(path), " \r\n" + c.identity + "\r\n") << c.what;
    }
}

// The windows hand the journal Unicode text, which it writes in Windows-1251: C1 controls and
// the Unicode line and paragraph separators have no form there and arrive as "?".
TEST(JournalIntegrity, UnicodeLineSeparatorsAndC1ControlsArriveAsQuestionMarks) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    TRegisterJournal journal(path);
    journal.LoadOrCreate();
    journal.AppendRegistration("Иван\u2028ов", "a\u0085b\u009Bc", "d\u2029e\u0080", "1\r\n2");
    EXPECT_EQ(ReadBytes(path), " \r\n" + W("Иван?ов") + " a?b?c d?e? 1??2\r\n");
}

TEST(JournalIntegrity, ControlCharactersAreExactlyC0DelC1AndTheUnicodeSeparators) {
    for (const char32_t c :
         {0x00u, 0x0Au, 0x0Du, 0x1Bu, 0x1Fu, 0x7Fu, 0x80u, 0x85u, 0x9Fu, 0x2028u, 0x2029u}) {
        EXPECT_TRUE(IsControlCharacter(c)) << std::hex << static_cast<unsigned>(c);
    }
    for (const char32_t c : {0x20u, 0x7Eu, 0xA0u, 0x401u, 0x2027u, 0x202Au, 0xFFFDu}) {
        EXPECT_FALSE(IsControlCharacter(c)) << std::hex << static_cast<unsigned>(c);
    }
}

// 2. A FIFO or a device in the journal's place is refused at once, and left where it is.
TEST(JournalIntegrity, AFifoOrADeviceInTheJournalsPlaceIsRefusedAtOnce) {
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
    };
    const Case places[] = {
        {"FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0666); }},
        {"link to /dev/zero",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const Case& place : places) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        place.make(path);
        const std::string refused = "Cannot open file \"" + path + "\". Not a regular file";
        const auto started = std::chrono::steady_clock::now();
        // In a child with an alarm: a hang must fail the test, not stop the suite.
        const int status = InChild([&] {
            ::alarm(5);
            TRegisterJournal journal(path, 100ms);
            const std::string messages[] = {
                ErrorOf([&] { journal.LoadOrCreate(); }),
                ErrorOf([&] { journal.AppendRegistration("A", "B", "C", "1"); }),
                ErrorOf([&] { journal.AppendResult(Summary()); }),
            };
            int wrong = 0;
            for (const std::string& message : messages) {
                if (message != refused) {
                    std::cerr << "got: " << message << "\n";
                    ++wrong;
                }
            }
            return wrong;
        });
        EXPECT_EQ(status, 0) << place.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2s) << place.what;
        // Left where it is, not replaced by a journal.
        EXPECT_FALSE(std::filesystem::is_regular_file(path)) << place.what;
    }
}

// 3. Links stay: a symbolic link's target and both names of a hard link get the lines.
TEST(JournalIntegrity, SymbolicAndHardLinksKeepReceivingRecords) {
    struct Case {
        const char* what;
        std::string before;
        bool hard;
        std::string after;
    };
    const Case cases[] = {
        {"symbolic, normal form", "old\r\n", false, "old\r\n \r\nA B C 1\r\n"},
        {"symbolic, LF breaks", "old\n", false, "old\n \r\nA B C 1\r\n"},
        {"hard, LF breaks", "old\n", true, "old\n \r\nA B C 1\r\n"},
        {"hard, normal form", "old\r\n", true, "old\r\n \r\nA B C 1\r\n"},
        {"hard, empty", "", true, " \r\nA B C 1\r\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::create_directory(folder / "teacher");
        std::filesystem::create_directory(folder / "Pelmoras");
        const std::string kept = folder / "teacher/all.dat";
        const std::string path = folder / "Pelmoras/Reestr.dat";
        WriteBytes(kept, c.before);
        if (c.hard) {
            std::filesystem::create_hard_link(kept, path);
        } else {
            std::filesystem::create_symlink("../teacher/all.dat", path);
        }
        TRegisterJournal journal(path);
        Register(journal, "A");
        EXPECT_EQ(ReadBytes(kept), c.after) << c.what;
        EXPECT_EQ(ReadBytes(path), c.after) << c.what;
        if (c.hard) {
            EXPECT_EQ(std::filesystem::hard_link_count(path), 2u) << c.what;
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(path)) << c.what;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "teacher"),
                                std::filesystem::directory_iterator()),
                  1)
            << c.what << ": no temporary file is left";
    }
}

// 4. Owner, group and mode stay, whoever writes: here root writes a journal of "nobody".
TEST(JournalIntegrity, OwnerGroupAndModeStayWhoeverWrites) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to hand the journal to another user";
    }
    for (const char* before : {"old\r\n", "old\n"}) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, before);
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
        TRegisterJournal journal(path);
        Register(journal, "A");
        EXPECT_EQ(ReadBytes(path), std::string(before) + " \r\nA B C 1\r\n");
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 65534u) << before;
        EXPECT_EQ(info.st_gid, 65534u) << before;
        EXPECT_EQ(info.st_mode & 07777, 0664u) << before;
    }
}

// A journal anyone may write, in a folder the student may not: appending is allowed.
TEST(JournalIntegrity, AWorldWritableJournalInAClosedFolderTakesTheRecord) {
    if (!RunsAsAStudent("JournalIntegrity.AWorldWritableJournalInAClosedFolderTakesTheRecord")) {
        return;
    }
    TempFolder folder;
    const std::string closed = folder / "closed";
    std::filesystem::create_directory(closed);
    const std::string path = closed + "/Reestr.dat";
    WriteBytes(path, "old\r\n");
    ::chmod(path.c_str(), 0666);
    ::chmod(closed.c_str(), 0555);
    TRegisterJournal journal(path);
    Register(journal, "A");
    journal.AppendResult(Summary());
    EXPECT_EQ(ReadBytes(path),
              "old\r\n \r\nA B C 1\r\ncount 8\r\ngrade 4\r\ndate\r\nstart\r\nend\r\n");
    ::chmod(closed.c_str(), 0755);
}

// 5. A file-size limit is a failed write with its message, not the end of the program.
TEST(JournalIntegrity, AFileSizeLimitIsAnErrorNotTheEndOfTheProgram) {
    for (const char* before : {"old line\r\n", "old line\n"}) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, before);
        // The default action of SIGXFSZ, as in the program.
        const int status = InChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            const rlimit fileSize{12, 12};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
            const std::string message =
                ErrorOf([&] { TRegisterJournal(path).AppendResult(Summary()); });
            return message == "Stream write error" ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << before;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

// Makes every later chmod of this process fail, so that files keep the rights they were
// created with.
void RefuseChmod() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmod, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fchmodat, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_chmod, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

// 6. No copy of the journal is ever made: with rights frozen as created, a private journal with
// other line breaks stays private and takes the record.
TEST(JournalIntegrity, AJournalWithOtherLineBreaksNeverShowsItselfToOthers) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "private\n");
    ::chmod(path.c_str(), 0600);
    const int status = InChild([&] {
        ::umask(0);
        RefuseChmod();
        TRegisterJournal journal(path);
        journal.LoadOrCreate();
        journal.AppendRegistration("A", "B", "C", "1");
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(path), "private\n \r\nA B C 1\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

// How many times the stress runs below repeat their work: CROSSWORD_STRESS_SCALE, 1 if unset.
int StressScale() {
    const char* scale = std::getenv("CROSSWORD_STRESS_SCALE");
    return scale != nullptr ? std::max(1, std::atoi(scale)) : 1;
}

// 7. Lines another program appends meanwhile stay, and a reader following the file sees ours:
// ten copies of the program beside programs appending LF and CR LF lines, line by line or
// holding the journal open for appending, on a journal with LF breaks and an access list.
TEST(JournalIntegrity, LinesOtherProgramsAppendStayAndFollowersSeeNewRecords) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "start\n");
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw " + path).c_str()), 0);
    const int follower = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(follower, 0);
    ASSERT_EQ(::lseek(follower, 0, SEEK_END), 6);

    const int kLines = 2000 * StressScale();
    const int kCopies = 10;
    const int kAppends = 30 * StressScale();
    struct Appender {
        std::string prefix;
        const char* lineBreak;
        bool holdsOpen; // like a logger or `exec 3>>`; otherwise `printf ... >>` line after line
    };
    const Appender appenders[] = {
        {"other ", "\r\n", false}, {"lf ", "\n", false}, {"held ", "\n", true}};
    std::vector<pid_t> children;
    for (const Appender& appender : appenders) {
        children.push_back(::fork());
        if (children.back() != 0) {
            continue;
        }
        const int held = appender.holdsOpen ? ::open(path.c_str(), O_WRONLY | O_APPEND) : -1;
        for (int i = 0; i < kLines; ++i) {
            const std::string line = appender.prefix + std::to_string(i) + appender.lineBreak;
            const int fd = appender.holdsOpen ? held : ::open(path.c_str(), O_WRONLY | O_APPEND);
            const bool written = fd >= 0 && ::write(fd, line.data(), line.size()) ==
                                                static_cast<ssize_t>(line.size());
            if (!appender.holdsOpen) {
                ::close(fd);
            }
            if (!written) {
                ::_exit(1);
            }
        }
        ::_exit(0);
    }
    for (int copy = 0; copy < kCopies; ++copy) {
        children.push_back(::fork());
        if (children.back() == 0) {
            // A failed registration is shown to the student, who presses "НАЧАТЬ" again; the
            // exit code counts such failures.
            int failures = 0;
            // Eleven copies take turns on a busy machine: each may wait long for the others.
            TRegisterJournal journal(path, 120s);
            for (int i = 0; i < kAppends; ++i) {
                const std::string surname = "copy" + std::to_string(copy) + "." + std::to_string(i);
                for (std::string error;
                     !(error = ErrorOf([&] { Register(journal, surname); })).empty();) {
                    if (failures++ == 0) {
                        std::cerr << "copy " << copy << ": " << error << "\n";
                    }
                }
            }
            ::_exit(std::min(failures, 255));
        }
    }
    // Meanwhile another copy is killed at random moments, and started afresh after each kill.
    const auto startVictim = [&path](int generation) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            TRegisterJournal journal(path);
            for (int i = 0;; ++i) {
                Register(journal, "victim" + std::to_string(generation) + "." + std::to_string(i));
            }
        }
        return pid;
    };
    std::mt19937 random(3);
    int kills = 0;
    int failures = 0;
    std::vector<pid_t> running = children;
    while (!running.empty()) {
        const pid_t victim = startVictim(kills);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 50000)(random)));
        ::kill(victim, SIGKILL);
        ::waitpid(victim, nullptr, 0);
        ++kills;
        std::erase_if(running, [&failures](pid_t pid) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) != pid) {
                return false;
            }
            EXPECT_TRUE(WIFEXITED(status)) << "a copy died";
            failures += WIFEXITED(status) ? WEXITSTATUS(status) : 0;
            return true;
        });
    }

    const std::string journal = ReadBytes(path);
    EXPECT_TRUE(journal.starts_with("start\n"));
    // The killed copy's records are whole: a kill never cuts the one write of a record.
    int victimRecords = 0;
    for (std::size_t at = journal.find("victim"); at != std::string::npos;
         at = journal.find("victim", at + 1)) {
        const std::size_t end = journal.find('\n', at);
        EXPECT_TRUE(at >= 4 && journal.compare(at - 4, 4, "\n \r\n") == 0 &&
                    end != std::string::npos && journal.compare(end - 7, 8, " B C 1\r\n") == 0)
            << journal.substr(at, 40);
        ++victimRecords;
    }
    int lost = 0;
    int doubled = 0;
    for (const Appender& appender : appenders) {
        for (int i = 0; i < kLines; ++i) {
            const std::string line =
                "\n" + appender.prefix + std::to_string(i) + appender.lineBreak;
            lost += journal.find(line) == std::string::npos ? 1 : 0;
        }
    }
    for (int copy = 0; copy < kCopies; ++copy) {
        for (int i = 0; i < kAppends; ++i) {
            const std::string record =
                "\n \r\ncopy" + std::to_string(copy) + "." + std::to_string(i) + " B C 1\r\n";
            const std::size_t at = journal.find(record);
            lost += at == std::string::npos ? 1 : 0;
            doubled += at != std::string::npos && journal.find(record, at + 1) != std::string::npos;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'),
              1 + std::size(appenders) * kLines + kCopies * kAppends * 2 + victimRecords * 2);
    std::cerr << "stress: " << std::size(appenders) * kLines << " foreign lines, "
              << kCopies * kAppends << " records of " << kCopies << " copies (" << failures
              << " failed tries, retried), " << lost << " lost, " << doubled << " doubled; "
              << kills << " kills of another copy, " << victimRecords
              << " of its records, all whole\n";
    EXPECT_EQ(failures, 0);

    // Like `tail -f`: the file the follower opened is the journal that grew.
    std::string followed(journal.size(), '\0');
    const ssize_t n = ::read(follower, followed.data(), followed.size());
    ::close(follower);
    EXPECT_EQ(n, static_cast<ssize_t>(journal.size() - 6));
    EXPECT_NE(AccessListOf(path).find("user:nobody:rw-"), std::string::npos);
}

// 8. A failed "НАЧАТЬ" leaves nothing behind: a journal moved away meanwhile is started anew,
// without the archived records and without the failed registration.
TEST(JournalIntegrity, AFailedRegistrationLeavesNoTraceForTheNextOne) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "archived\r\n");
    ::chmod(path.c_str(), 0444);
    TRegisterJournal journal(path);
    EXPECT_NE(ErrorOf([&] { Register(journal, "A"); }), "");
    EXPECT_EQ(ReadBytes(path), "archived\r\n");

    std::filesystem::rename(path, folder / "archive.dat");
    Register(journal, "A");
    EXPECT_EQ(ReadBytes(path), " \r\nA B C 1\r\n");
    EXPECT_EQ(ReadBytes(folder / "archive.dat"), "archived\r\n");
}

// 9. A program holding the journal open for appending (a logger, `exec 3>>`) keeps writing into
// the journal, whatever line breaks it has, and a reader that follows it sees every line.
TEST(JournalIntegrity, AProgramHoldingTheJournalOpenForAppendingKeepsWritingIntoIt) {
    for (const std::string before : {"old\n", "old\r\nmixed\n", "old\r"}) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, before);
        const int logger = ::open(path.c_str(), O_WRONLY | O_APPEND);
        const int follower = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(logger, 0);
        ASSERT_GE(follower, 0);
        const auto log = [logger](const std::string& line) {
            ASSERT_EQ(::write(logger, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        };
        log("log 1\n");
        TRegisterJournal journal(path);
        Register(journal, "A");
        log("log 2\n");
        journal.AppendResult(Summary());
        log("log 3\n");
        ::close(logger);
        // The result after the logger's line comes with its separator and student line again.
        const std::string expected = before + "log 1\n \r\nA B C 1\r\nlog 2\n \r\nA B C 1\r\n" +
                                     "count 8\r\ngrade 4\r\ndate\r\nstart\r\nend\r\nlog 3\n";
        EXPECT_EQ(ReadBytes(path), expected) << before;
        std::string followed(expected.size() + 1, '\0');
        EXPECT_EQ(::read(follower, followed.data(), followed.size()),
                  static_cast<ssize_t>(expected.size()))
            << before;
        ::close(follower);
    }
}

// 10. A journal with LF breaks stays the same file: its earlier bytes exactly, its inode, its
// other name and its access list.
TEST(JournalIntegrity, AJournalWithLfBreaksKeepsItsFileLinksAccessListAndEarlierBytes) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    const std::string before = "old\nline\r\nlast\n";
    WriteBytes(path, before);
    std::filesystem::create_hard_link(path, folder / "teacher.dat");
    ASSERT_EQ(std::system(("setfacl -m u:nobody:rw " + path).c_str()), 0);
    const std::string accessList = AccessListOf(path);
    ASSERT_NE(accessList.find("user:nobody:rw-"), std::string::npos);
    struct stat was {};
    ASSERT_EQ(::stat(path.c_str(), &was), 0);

    TRegisterJournal journal(path);
    Register(journal, "A");
    journal.AppendResult(Summary());

    EXPECT_EQ(ReadBytes(path),
              before + " \r\nA B C 1\r\ncount 8\r\ngrade 4\r\ndate\r\nstart\r\nend\r\n");
    EXPECT_EQ(ReadBytes(folder / "teacher.dat"), ReadBytes(path));
    struct stat now {};
    ASSERT_EQ(::stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino);
    EXPECT_EQ(now.st_nlink, 2u);
    EXPECT_EQ(AccessListOf(path), accessList);
}

// 11. Another program putting a file in the journal's place while a record is appended (an
// editor saving it, `cp J J.new && mv J.new J`, or removing it): the record ends up once in the
// journal at its place, whether the copy was taken before the record went in or after.
TEST(JournalIntegrity, AFilePutInTheJournalsPlaceDuringAnAppendGetsTheRecordOnce) {
    enum class TAction { Copy, Remove };
    struct Case {
        const char* what;
        platform::TAppendStep step;
        TAction action;
        std::string after;
    };
    const std::string result = "count 8\r\ngrade 4\r\ndate\r\nstart\r\nend\r\n";
    const Case cases[] = {
        {"copied before the write", platform::TAppendStep::BeforeWrite, TAction::Copy,
         "old\n \r\nA B C 1\r\n" + result},
        {"copied after the sync", platform::TAppendStep::AfterSync, TAction::Copy,
         "old\n \r\nA B C 1\r\n" + result},
        {"removed after the sync", platform::TAppendStep::AfterSync, TAction::Remove,
         " \r\nA B C 1\r\n" + result},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        WriteBytes(path, "old\n");
        TRegisterJournal journal(path);
        bool done = false;
        journal.SetAppendHook([&](platform::TAppendStep step) {
            if (step != c.step || std::exchange(done, true)) {
                return;
            }
            if (c.action == TAction::Copy) {
                std::filesystem::copy_file(path, path + ".new");
                std::filesystem::rename(path + ".new", path);
            } else {
                std::filesystem::remove(path);
            }
        });
        Register(journal, "A");
        journal.AppendResult(Summary());
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(ReadBytes(path), c.after) << c.what;
    }

    // What the file service tells: the file written is still the journal, or no longer.
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "old\n");
    const auto line = [](std::string_view) { return std::string("x\r\n"); };
    EXPECT_EQ(platform::AppendToFile(path, line).status, platform::TWriteStatus::Written);
    const auto copy = [&](platform::TAppendStep) {
        std::filesystem::copy_file(path, path + ".new");
        std::filesystem::rename(path + ".new", path);
    };
    EXPECT_EQ(platform::AppendToFile(path, line, copy).status, platform::TWriteStatus::Moved);
}

} // namespace
