/*
 * Checks the registration journal byte for byte, in temporary folders. The usual path runs through
 * two objects: one TRegisterJournal loads or creates the file and appends the registration, and
 * another on the same path later appends the result. They meet only through the file, so the tests
 * read it back from disk instead of relying on an object's buffer. Journal text is Windows-1251
 * with CR LF breaks, while the literals passed in are UTF-8. Other tests cover hand-edited files,
 * failures with their exact messages, the folder lock between copies, and the default place under
 * HOME.
 */
#include "journal/RegisterJournal.h"
#include "journal/JournalError.h"
#include "platform/FolderLock.h"
#include "puzzle/CrosswordDescription.h"
#include "puzzle/ResultSummary.h"
#include "tests/support/Cp1251.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace journal;
using namespace puzzle;

using namespace std::chrono_literals;

// Count and grade are set directly rather than worked out from answers, so a test can pair any two
// values. The start time sits in the attempt, while the date and end time are passed at the moment
// the summary is built.
TResultSummary Summary(int count, int grade) {
    TAttempt attempt(10);
    attempt.Count = count;
    attempt.Grade = grade;
    attempt.StartTime = "10:02:15";
    return BuildResultSummary(attempt, "14.05.2013", "10:19:48");
}

// Registration writes a line holding one blank, 3 bytes with its break, and then the joined
// fields: 6+1+4+1+8+1+3 = 24 characters plus 2 for the break, so 29 in all. A Cyrillic letter
// takes one byte in Windows-1251; as UTF-8 the sizes would not match.
TEST(RegisterJournal, TheWorkedExampleGivesTwentyNineThenOneHundredTwentySixBytes) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    TRegisterJournal registration(path);
    registration.LoadOrCreate();
    EXPECT_EQ(ReadBytes(path), "");
    registration.AppendRegistration("Тестов", "Тест", "Тестович", "101");
    const std::string afterRegistration = "\x20\x0D\x0A"
                                          "\xD2\xE5\xF1\xF2\xEE\xE2\x20\xD2\xE5\xF1\xF2\x20\xD2\xE5"
                                          "\xF1\xF2\xEE\xE2\xE8\xF7\x20\x31\x30\x31\x0D\x0A";
    EXPECT_EQ(ReadBytes(path), afterRegistration);
    EXPECT_EQ(afterRegistration.size(), 29u);

    // A fresh object that has loaded nothing must still append after the existing bytes. The five
    // result lines take 21+10+17+23+26 = 97 bytes, and 29+97 = 126.
    TRegisterJournal crossword(path);
    crossword.AppendResult(Summary(8, 4));
    const std::string result =
        "\xEA\xEE\xEB\x2D\xE2\xEE\x20\xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5\x20\x38\x0D\x0A"
        "\xCE\xF6\xE5\xED\xEA\xE0\x20\x34\x0D\x0A"
        "\xC4\xE0\xF2\xE0\x20\x31\x34\x2E\x30\x35\x2E\x32\x30\x31\x33\x0D\x0A"
        "\xC2\xF0\xE5\xEC\xFF\x20\xED\xE0\xF7\xE0\xEB\xE0\x20\x31\x30\x3A\x30\x32\x3A\x31\x35\x0D"
        "\x0A"
        "\xC2\xF0\xE5\xEC\xFF\x20\xEE\xEA\xEE\xED\xF7\xE0\xED\xE8\xFF\x20\x31\x30\x3A\x31\x39\x3A"
        "\x34\x38\x0D\x0A";
    EXPECT_EQ(ReadBytes(path), afterRegistration + result);
    EXPECT_EQ(ReadBytes(path).size(), 126u);
}

TEST(RegisterJournal, RegistrationAppendsExactBytes) {
    struct Case {
        const char* what;
        std::optional<std::string> before; // nullopt: no journal yet
        std::string fields[4];
        std::string after;
    };
    // The rule behind the table: a journal whose last line has a break gets new lines that end in
    // one too, and a journal whose last line lacks it gets the break first and ends without one.
    // So "x\r\n101" grows to "x\r\n101\r\n \r\nA B C 1". Fields are joined by single blanks and
    // never trimmed, which is why four empty fields still give a line of three blanks. The NUL
    // case passes explicit lengths, 7 and 7+3+9 = 19, because a plain literal would stop at the
    // NUL.
    const Case cases[] = {
        {"missing journal, empty fields", std::nullopt, {"", "", "", ""}, " \r\n   \r\n"},
        {"0-byte journal", "", {"A", "B", "C", "1"}, " \r\nA B C 1\r\n"},
        {"trailing and doubled blanks", "", {"A ", " B", "C  D", ""}, " \r\nA   B C  D \r\n"},
        {"hand-edited, no final break",
         "x\r\n101",
         {"A", "B", "C", "1"},
         "x\r\n101\r\n \r\nA B C 1"},
        // Earlier bytes stay as they are, whatever their line breaks; a final lone CR is taken
        // for a line cut before its LF.
        {"LF only", "a\nb\n", {"A", "B", "C", "1"}, "a\nb\n \r\nA B C 1\r\n"},
        {"CR only", "a\rb\r", {"A", "B", "C", "1"}, "a\rb\r\n \r\nA B C 1\r\n"},
        {"LF CR", "a\n\rb\r\n", {"A", "B", "C", "1"}, "a\n\rb\r\n \r\nA B C 1\r\n"},
        {"mixed, no final break", "a\nb\r\nc", {"A", "B", "C", "1"}, "a\nb\r\nc\r\n \r\nA B C 1"},
        {"ends in an empty line", "a\r\n\r\n", {"A", "B", "C", "1"}, "a\r\n\r\n \r\nA B C 1\r\n"},
        {"NUL and high bytes pass through",
         std::string("a\0\xFF\x98z\r\n", 7),
         {"A", "B", "C", "1"},
         std::string("a\0\xFF\x98z\r\n \r\nA B C 1\r\n", 19)},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder / "Reestr.dat";
        if (c.before) {
            WriteBytes(path, *c.before);
        }
        TRegisterJournal journal(path);
        journal.LoadOrCreate();
        journal.AppendRegistration(c.fields[0], c.fields[1], c.fields[2], c.fields[3]);
        EXPECT_EQ(ReadBytes(path), c.after) << c.what;
        // One directory entry is the journal itself, so neither a helper file nor a lock file may
        // stay behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << c.what << ": no temporary file is left";
    }
}

TEST(RegisterJournal, ResultFollowsAHandEditedLastLineWithoutJoiningIt) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "101");
    TRegisterJournal(path).AppendResult(Summary(0, 2));
    const TResultSummary lines = Summary(0, 2);
    // "101" has no final break, so the breaks go in front of the added lines and the last one is
    // left open. Without the first break the count line would run on from 101.
    std::string expected = "101";
    for (const std::string& line : lines.Lines) {
        expected += "\r\n" + W(line.c_str());
    }
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(RegisterJournal, CreateFolderMakesOneLevelAndIgnoresFailure) {
    TempFolder folder;
    TRegisterJournal(folder / "Pelmoras/Reestr.dat").CreateFolder();
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Pelmoras"));
    // Folder "a" is missing, so making "a/b" would need two levels; the call gives up without
    // throwing. The repeat below meets a folder that already exists and must be just as quiet.
    TRegisterJournal(folder / "a/b/Reestr.dat").CreateFolder();
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    TRegisterJournal(folder / "Pelmoras/Reestr.dat").CreateFolder();
}

TEST(RegisterJournal, FailuresCarryTheSystemsTextAndLeaveTheJournalAlone) {
    TempFolder folder;
    // A regular file where the folder should be: nobody can create the folder, root included.
    WriteBytes(folder / "file", "x");
    const std::string noFolder = folder / "file/Pelmoras/Reestr.dat";
    TRegisterJournal blocked(noFolder);
    blocked.CreateFolder();
    // CreateFolder stayed silent about the same obstacle, so LoadOrCreate is the step that has to
    // report it.
    EXPECT_EQ(ErrorOf([&] { blocked.LoadOrCreate(); }),
              "Cannot create file \"" + noFolder + "\". Not a directory");

    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "old\r\n");
    ::chmod(path.c_str(), 0444);
    // Mode 0444 still permits reading, so loading succeeds and the refusal comes only when the
    // registration is written.
    TRegisterJournal readOnly(path);
    readOnly.LoadOrCreate();
    EXPECT_EQ(ErrorOf([&] { readOnly.AppendRegistration("A", "B", "C", "1"); }),
              "Cannot create file \"" + path + "\". Permission denied");
    // A failed operation leaves no trace: the two unwritten lines are not kept.
    EXPECT_EQ(readOnly.Buffer(), "old\r\n");
    // The message says "create", not "open": the old content could be read, and it was the writing
    // that failed. A missing journal gives the "open" wording instead.
    EXPECT_EQ(ErrorOf([&] { readOnly.AppendResult(Summary(1, 2)); }),
              "Cannot create file \"" + path + "\". Permission denied");
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    ::chmod(path.c_str(), 0644);

    const std::string dirPath = folder / "AFolder";
    std::filesystem::create_directory(dirPath);
    // The path exists but cannot be read as a file, so even LoadOrCreate reports "open" here, and
    // the folder must not be replaced by a journal.
    EXPECT_EQ(ErrorOf([&] { TRegisterJournal(dirPath).LoadOrCreate(); }),
              "Cannot open file \"" + dirPath + "\". Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(dirPath));
}

// A folder that refuses new files stops root only once root has given up its right to
// override permissions, so as root the test runs itself again without it.
TEST(RegisterJournal, AFolderThatRefusesNewFilesStopsRegistration) {
    // The rerun still has user id 0, so the environment variable is what keeps it from starting
    // yet another copy.
    if (::geteuid() == 0 && std::getenv("CROSSWORD_WITHOUT_DAC_OVERRIDE") == nullptr) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // capsh hands what follows "--" to a shell, which starts this binary with a filter for
        // this one test. The exit status is 0 only if that run passes, so a failure there fails
        // this test as well.
        const std::string command =
            "CROSSWORD_WITHOUT_DAC_OVERRIDE=1 capsh --drop=cap_dac_override,cap_dac_read_search "
            "-- -c '" +
            self + " --gtest_filter=RegisterJournal.AFolderThatRefusesNewFilesStopsRegistration'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return;
    }
    TempFolder folder;
    const std::string closed = folder / "closed";
    // Mode 0555 lets the folder be entered and listed but takes no new names.
    std::filesystem::create_directory(closed);
    ::chmod(closed.c_str(), 0555);
    const std::string path = closed + "/Reestr.dat";
    TRegisterJournal journal(path);
    EXPECT_EQ(ErrorOf([&] { journal.LoadOrCreate(); }),
              "Cannot create file \"" + path + "\". Permission denied");
    EXPECT_FALSE(std::filesystem::exists(path));
    ::chmod(closed.c_str(), 0755);
}

TEST(RegisterJournal, ResultWaitsForADeletedJournalToComeBack) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    TRegisterJournal registration(path);
    registration.LoadOrCreate();
    registration.AppendRegistration("A", "B", "C", "1");
    const std::string registered = ReadBytes(path);

    std::filesystem::rename(path, folder / "aside");
    TRegisterJournal crossword(path);
    // Unlike LoadOrCreate, AppendResult must not create a missing journal, since the result would
    // then stand without its registration. The same object has to work again once the file is
    // back, so a failure may not leave it unusable.
    EXPECT_EQ(ErrorOf([&] { crossword.AppendResult(Summary(3, 2)); }),
              "Cannot open file \"" + path + "\". No such file or directory");
    EXPECT_FALSE(std::filesystem::exists(path));

    std::filesystem::rename(folder / "aside", path);
    crossword.AppendResult(Summary(3, 2));
    const std::string after = ReadBytes(path);
    EXPECT_TRUE(after.starts_with(registered));
    // Two registration lines and five result lines make 7; a result kept from the failed try and
    // written twice would give 12.
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 7);
}

TEST(RegisterJournal, AnotherCopyHoldingTheJournalMakesEveryOperationFailCleanly) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    WriteBytes(path, "old\r\n");
    std::string error;
    // The lock is held for as long as this object lives, so it must stay in a named variable to
    // the end of the test. It also shuts out a second holder within the same process, which lets
    // one test play both copies.
    const auto other = platform::TFolderLock::Acquire(folder.Path(), 0ms, error);
    ASSERT_TRUE(other) << error;

    TRegisterJournal journal(path, 50ms);
    const std::string busy = "\". The journal is in use by another copy of the program";
    EXPECT_EQ(ErrorOf([&] { journal.LoadOrCreate(); }), "Cannot create file \"" + path + busy);
    EXPECT_EQ(ErrorOf([&] { journal.AppendResult(Summary(1, 2)); }),
              "Cannot open file \"" + path + busy);
    EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(RegisterJournal, ASessionLocksOnceForLoadAndRegistration) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    // With no waiting time, a second attempt to take the folder lock inside the session would fail
    // at once. Both calls succeeding shows that they work under the session's lock.
    TRegisterJournal journal(path, 0ms);
    {
        TRegisterJournal::TSession session(journal);
        journal.LoadOrCreate();
        std::string error;
        EXPECT_FALSE(platform::TFolderLock::Acquire(folder.Path(), 0ms, error));
        journal.AppendRegistration("A", "B", "C", "1");
    }
    std::string error;
    // Leaving the block destroys the session, and that alone must free the folder.
    EXPECT_TRUE(platform::TFolderLock::Acquire(folder.Path(), 0ms, error)) << error;
    EXPECT_EQ(ReadBytes(path), " \r\nA B C 1\r\n");
}

TEST(RegisterJournal, TheDefaultPlaceIsUnderHome) {
    TempFolder folder;
    const char* oldHome = std::getenv("HOME");
    // Copied into a string because the setenv below may invalidate the pointer from getenv. HOME
    // has to be changed before JournalPathOf is called, as the path is built from it.
    const std::string saved = oldHome ? oldHome : "";
    ::setenv("HOME", folder.Path().c_str(), 1);
    TRegisterJournal journal(puzzle::JournalPathOf(puzzle::VitaminCrossword()));
    EXPECT_EQ(journal.Path(), folder.Path() + "/Pelmoras/Reestr.dat");
    journal.CreateFolder();
    journal.LoadOrCreate();
    EXPECT_TRUE(std::filesystem::exists(folder / "Pelmoras/Reestr.dat"));
    ::setenv("HOME", saved.c_str(), 1);
}

} // namespace
