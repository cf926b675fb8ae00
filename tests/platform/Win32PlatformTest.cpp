// The Windows side of the journal and the clock, at their real places: run under Wine with a
// Russian user locale, or on Windows.
#include "journal/JournalError.h"
#include "journal/RegisterJournal.h"
#include "platform/FileService.h"
#include "platform/FolderLock.h"
#include "platform/JournalPlace.h"
#include "platform/RegionalClock.h"
#include "puzzle/CrosswordDescription.h"
#include "puzzle/ResultSummary.h"
#include "tests/support/Cp1251.h"
#include "tests/support/ErrorOf.h"
#include "text/Windows1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <windows.h>

namespace {

using namespace journal;
using namespace puzzle;

using namespace std::chrono_literals;

// The Win32 calls below spell the same path as wide literals, so a change here has to be made
// there too.
const char* const kJournal = "c:\\Pelmoras\\Reestr.dat";

// Binary mode keeps CR LF pairs as they are in the file. A file that cannot be opened reads as
// empty.
std::string ReadBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without binary mode Windows would write "\n" as "\r\n", and the tests of LF breaks would not get
// the bytes they ask for.
void WriteBytes(const char* path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The values are fixed because byte counts and texts in the tests rest on them: a time one
// character shorter would change the 126 bytes expected below.
TResultSummary Summary() {
    TAttempt attempt(10);
    attempt.Count = 8;
    attempt.Grade = 4;
    attempt.StartTime = "10:02:15";
    return BuildResultSummary(attempt, "14.05.2013", "10:19:48");
}

// Another holder of the journal, with the access and sharing it asks for.
class Holder {
  public:
    // OPEN_EXISTING never creates the file, so a test writes the journal before it makes a holder.
    // The sharing says what other opens may do until the handle is closed.
    Holder(DWORD access, DWORD sharing)
        : handle_(::CreateFileW(L"c:\\Pelmoras\\Reestr.dat", access, sharing, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~Holder() { ::CloseHandle(handle_); }
    // Tests assert this first, since a failed open would keep nobody out.
    bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

class Win32Journal : public ::testing::Test {
  protected:
    // Each test starts without a journal. DeleteFileW refuses a read-only file, so the attributes
    // are reset before the deletion.
    void SetUp() override {
        ::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(L"c:\\Pelmoras\\Reestr.dat");
        journal.CreateFolder();
    }
    // Also runs when a failed ASSERT ends the test early, so a read-only or hidden mark does not
    // outlast it.
    void TearDown() override {
        ::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_NORMAL);
    }
    TRegisterJournal journal{std::string(kJournal), 100ms};
};

TEST_F(Win32Journal, LivesAtItsPlaceOnDriveCAndHoldsTheExactBytes) {
    EXPECT_EQ(platform::JournalPathFor("Reestr.dat"), kJournal);
    EXPECT_EQ(puzzle::JournalPathOf(puzzle::VitaminCrossword()), kJournal);
    journal.LoadOrCreate();
    EXPECT_EQ(ReadBytes(kJournal), "");
    journal.AppendRegistration("Тестов", "Тест", "Тестович", "101");
    // A second object, with no LoadOrCreate call, adds the result, so the record has to follow
    // what is on the disk and not what the first object remembers.
    TRegisterJournal(kJournal).AppendResult(Summary());
    const std::string bytes = ReadBytes(kJournal);
    // Registration takes 29 bytes, a 3-byte blank line and a 26-byte line with one byte for each
    // Cyrillic letter; the result takes the other 97.
    EXPECT_EQ(bytes.size(), 126u);
    EXPECT_EQ(bytes.substr(0, 29), " \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2"
                                   "\xEE\xE2\xE8\xF7 101\r\n");
    EXPECT_EQ(bytes.substr(29, 21),
              "\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5 8\r\n");
    EXPECT_TRUE(bytes.ends_with(W("Время окончания 10:19:48") + "\r\n"));
}

TEST_F(Win32Journal, AProgramWritingTheJournalMakesReadsFailAndLeavesItUnchanged) {
    WriteBytes(kJournal, "old\r\n");
    // This holder lets others read and write, so the refusal comes from the other side: the
    // journal's own open does not share writing, and Windows checks the sharing of both opens
    // against each other.
    const Holder writer(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(writer.Holds());
    const std::string busy = platform::SystemErrorText(ERROR_SHARING_VIOLATION);
    EXPECT_FALSE(busy.empty());
    // The texts are put at the end of the program's own messages, without the full stop that
    // Windows gives its sentences.
    EXPECT_NE(busy.back(), '.');
    EXPECT_EQ(ErrorOf([&] { TRegisterJournal(kJournal).AppendResult(Summary()); }),
              std::string("Cannot open file \"") + kJournal + "\". " + busy);
    // Registration cannot read it either, and creating it anew fails in turn.
    EXPECT_EQ(ErrorOf([&] { journal.LoadOrCreate(); }),
              std::string("Cannot create file \"") + kJournal + "\". " + busy);
    EXPECT_EQ(ReadBytes(kJournal), "old\r\n");
}

TEST_F(Win32Journal, AReaderThatDoesNotShareDeletionMakesWritesFail) {
    WriteBytes(kJournal, "old\r\n");
    // Loaded before the reader opens the file, so that only the append meets the holder.
    journal.LoadOrCreate();
    const Holder reader(GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(reader.Holds());
    const std::string message = ErrorOf([&] { journal.AppendRegistration("A", "B", "C", "1"); });
    EXPECT_EQ(message, std::string("Cannot create file \"") + kJournal + "\". " +
                           platform::SystemErrorText(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ReadBytes(kJournal), "old\r\n");
}

TEST_F(Win32Journal, TheReadOnlyAttributeStopsRegistration) {
    WriteBytes(kJournal, "old\r\n");
    ASSERT_TRUE(::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_READONLY));
    // The read-only attribute does not stop reading, so loading passes and only the append is
    // refused, with "access denied" and not a sharing violation.
    journal.LoadOrCreate();
    EXPECT_EQ(ErrorOf([&] { journal.AppendRegistration("A", "B", "C", "1"); }),
              std::string("Cannot create file \"") + kJournal + "\". " +
                  platform::SystemErrorText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadBytes(kJournal), "old\r\n");
}

TEST_F(Win32Journal, AnotherCopyOfTheProgramIsWaitedForThenReportedInTheUsersLanguage) {
    std::string error;
    // The lock is on the folder, not on the journal file. Taken here it plays the other copy, and
    // it is kept in a local so that it lasts until the test ends.
    const auto other = platform::TFolderLock::Acquire("c:\\Pelmoras", 0ms, error);
    ASSERT_TRUE(other) << error;
    int slices = 0;
    journal.SetWaitHandler([&slices] { ++slices; });
    // This prefix's user speaks Russian, as the system's own texts do.
    EXPECT_TRUE(platform::SystemSpeaksRussian());
    EXPECT_EQ(ErrorOf([&] { journal.LoadOrCreate(); }),
              std::string("Cannot create file \"") + kJournal +
                  "\". Журнал занят другой копией программы");
    // The handler is called again and again during the wait, not once at its end.
    EXPECT_GT(slices, 3);
}

TEST_F(Win32Journal, AJournalInNormalFormIsAppendedInPlaceKeepingItsHardLink) {
    WriteBytes(kJournal, "old\r\n");
    ::DeleteFileW(L"c:\\Pelmoras\\teacher.dat");
    // A hard link is a second name for the same file. Had the append put a new file in the
    // journal's place, teacher.dat would still show the old bytes, so equal contents at the end
    // prove an append in place.
    ASSERT_TRUE(
        ::CreateHardLinkW(L"c:\\Pelmoras\\teacher.dat", L"c:\\Pelmoras\\Reestr.dat", nullptr));
    journal.LoadOrCreate();
    journal.AppendRegistration("A", "B", "C", "1");
    TRegisterJournal(kJournal).AppendResult(Summary());
    const std::string bytes = ReadBytes(kJournal);
    EXPECT_TRUE(bytes.starts_with("old\r\n \r\nA B C 1\r\n"));
    // Eight line ends: the old line, the blank one, the registration and five lines of the result.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8);
    EXPECT_EQ(ReadBytes("c:\\Pelmoras\\teacher.dat"), bytes);
    ::DeleteFileW(L"c:\\Pelmoras\\teacher.dat");
}

TEST_F(Win32Journal, AJournalWithLfBreaksKeepsItsBytesAndAttributes) {
    WriteBytes(kJournal, "old\n");
    ASSERT_TRUE(::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_HIDDEN));
    journal.LoadOrCreate();
    journal.AppendRegistration("A", "B", "C", "1");
    // The old lone LF stays as it was, while the added record has CR LF.
    EXPECT_EQ(ReadBytes(kJournal), "old\n \r\nA B C 1\r\n");
    const DWORD attributes = ::GetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat");
    // Only this bit is tested, as the system may set others, such as the archive bit, when a file
    // is written.
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

// Another program trying to put a copy in the journal's place while a record is appended (an
// editor saving it) is kept out by the append's sharing mode: the record is in the journal, once.
TEST_F(Win32Journal, AFilePutInTheJournalsPlaceDuringAnAppendCannotTakeTheRecordAway) {
    for (const platform::TAppendStep step :
         {platform::TAppendStep::BeforeWrite, platform::TAppendStep::AfterSync}) {
        WriteBytes(kJournal, "old\n");
        int tries = 0;
        int replaced = 0;
        journal.SetAppendHook([&](platform::TAppendStep now) {
            // tries grows only when the chosen step comes, because the first test cuts the second
            // short. A value of 1 at the end thus shows that the step was reached exactly once.
            if (now != step || tries++ > 0) {
                return;
            }
            ::DeleteFileW(L"c:\\Pelmoras\\Reestr.new");
            const bool copied =
                ::CopyFileW(L"c:\\Pelmoras\\Reestr.dat", L"c:\\Pelmoras\\Reestr.new", FALSE);
            // Replacing has to delete the present journal, which fails while the append's handle
            // does not share deletion.
            replaced =
                copied && ::MoveFileExW(L"c:\\Pelmoras\\Reestr.new", L"c:\\Pelmoras\\Reestr.dat",
                                        MOVEFILE_REPLACE_EXISTING);
        });
        journal.LoadOrCreate();
        journal.AppendRegistration("A", "B", "C", "1");
        EXPECT_EQ(tries, 1);
        EXPECT_EQ(replaced, 0);
        EXPECT_EQ(ReadBytes(kJournal), "old\n \r\nA B C 1\r\n");
        // The hook refers to this turn's locals, so it is taken off before they go out of scope.
        journal.SetAppendHook({});
        ::DeleteFileW(L"c:\\Pelmoras\\Reestr.new");
    }
    // The file written is still the journal.
    const auto line = [](std::string_view) { return std::string("x\r\n"); };
    EXPECT_EQ(platform::AppendToFile(kJournal, line).status, platform::TWriteStatus::Written);
}

TEST_F(Win32Journal, AFailedRegistrationLeavesNoTraceForTheNextOne) {
    WriteBytes(kJournal, "archived\r\n");
    ASSERT_TRUE(::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_READONLY));
    journal.LoadOrCreate();
    EXPECT_NE(ErrorOf([&] { journal.AppendRegistration("A", "B", "C", "1"); }), "");
    ::SetFileAttributesW(L"c:\\Pelmoras\\Reestr.dat", FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(L"c:\\Pelmoras\\archive.dat");
    ASSERT_TRUE(::MoveFileW(L"c:\\Pelmoras\\Reestr.dat", L"c:\\Pelmoras\\archive.dat"));
    // The old file now has another name, so this call starts a new journal.
    journal.LoadOrCreate();
    journal.AppendRegistration("A", "B", "C", "1");
    // One record only: neither the archived line nor the failed registration is carried over from
    // the object's memory.
    EXPECT_EQ(ReadBytes(kJournal), " \r\nA B C 1\r\n");
    ::DeleteFileW(L"c:\\Pelmoras\\archive.dat");
}

TEST_F(Win32Journal, FieldsCannotAddLines) {
    journal.LoadOrCreate();
    journal.AppendRegistration("A\r\nB", "C\u2028D", "\x1B[8m", "1\n");
    // One "?" for each character, not for each byte: CR and LF give two, while U+2028, three bytes
    // in UTF-8, gives one.
    EXPECT_EQ(ReadBytes(kJournal), " \r\nA??B C?D ?[8m 1?\r\n");
}

TEST(Win32Clock, DateAndTimeFollowTheRegionalSettings) {
    std::tm morning{};
    morning.tm_year = 2024 - 1900;
    morning.tm_mon = 2;
    morning.tm_mday = 5;
    // 5 March 2024 was a Tuesday, day 2 counted from Sunday as 0.
    morning.tm_wday = 2;
    morning.tm_hour = 9;
    morning.tm_min = 2;
    morning.tm_sec = 10;
    std::tm afternoon = morning;
    afternoon.tm_hour = 14;
    afternoon.tm_min = 5;
    afternoon.tm_sec = 7;

    // Windows writes Russian hours without a leading zero ("H:mm:ss"); Wine's locale data
    // asks for one ("HH:mm:ss"). Either way the text follows the settings.
    wchar_t pattern[64] = {};
    ::GetLocaleInfoEx(L"ru-RU", LOCALE_STIMEFORMAT, pattern, 64);
    // Only the morning hour depends on this, since 14 has two digits in either pattern.
    const bool hourWithZero = std::wstring(pattern).starts_with(L"HH");
    const platform::TRegionalClock russian("ru-RU");
    EXPECT_EQ(russian.DateText(morning), "05.03.2024");
    EXPECT_EQ(russian.TimeText(morning), hourWithZero ? "09:02:10" : "9:02:10");
    EXPECT_EQ(russian.TimeText(afternoon), "14:05:07");

    const platform::TRegionalClock american("en-US");
    EXPECT_EQ(american.DateText(morning), "3/5/2024");
    EXPECT_EQ(american.TimeText(morning), "9:02:10 AM");
    EXPECT_EQ(american.TimeText(afternoon), "2:05:07 PM");
}

TEST(Win32Clock, TheUsersSettingsAreRussianInThisPrefix) {
    // scripts/test runs Wine with LANG=ru_RU.UTF-8: the ANSI code page is 1251.
    EXPECT_EQ(::GetACP(), 1251u);
}

} // namespace
