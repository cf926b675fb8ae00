#include "journal/RegisterJournal.h"

#include "journal/AttemptRecord.h"
#include "journal/ControlCharacters.h"
#include "journal/JournalError.h"
#include "platform/CodePage.h"
#include "platform/FileService.h"
#include "platform/FolderLock.h"
#include "platform/JournalPlace.h"
#include "platform/Paths.h"
#include "puzzle/CrosswordDescription.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace journal {

namespace {

// How often an operation starts again from the file when another program keeps changing it,
// and the pause before each new start: growing, so that a program writing many lines at once
// gets done before this one gives up (about three quarters of a second in all).
constexpr int kRounds = 20;
constexpr std::chrono::milliseconds kLongestPause{50};

std::chrono::milliseconds PauseBefore(int round) {
    return round < 1
               ? std::chrono::milliseconds{0}
               : std::min(std::chrono::milliseconds{1 << std::min(round - 1, 6)}, kLongestPause);
}

// True when every line break is already CR LF, as in a journal only this program has written:
// each LF follows a CR and each CR comes before an LF. One branch-free pass, which the compiler
// vectorises.
bool HasOnlyCrLf(std::string_view bytes) {
    const std::size_t n = bytes.size();
    if (n == 0) {
        return true;
    }
    if (bytes.front() == '\n' || bytes.back() == '\r') {
        return false;
    }
    unsigned mismatch = 0;
    for (std::size_t i = 1; i < n; ++i) {
        mismatch |= static_cast<unsigned>((bytes[i] == '\n') != (bytes[i - 1] == '\r'));
    }
    return mismatch == 0;
}

// True when normalising the line breaks only adds bytes at the end: every break is CR LF except
// perhaps a final lone CR (a line cut short between its CR and LF). New lines can then be
// appended in place.
bool NormalisesByAppending(std::string_view bytes) {
    if (bytes.ends_with('\r')) {
        bytes.remove_suffix(1);
    }
    return HasOnlyCrLf(bytes);
}

// A line goes on a line of its own: after the last line break, or after one added when the
// last line has none (a journal edited by hand, or a line cut short by a crash).
void AddLine(std::string& text, std::string_view line, bool onNewLine) {
    if (onNewLine) {
        text += line;
        text += "\r\n";
    } else {
        text += "\r\n";
        text += line;
    }
}

// Every CR LF, lone CR and lone LF becomes CR LF; LF followed by CR is two breaks.
std::string NormaliseLineBreaks(std::string&& bytes) {
    if (HasOnlyCrLf(bytes)) {
        return std::move(bytes);
    }
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 32);
    const char* const end = bytes.data() + bytes.size();
    const char* run = bytes.data();
    for (const char* p = run; p != end; ++p) {
        if (*p != '\r' && *p != '\n') {
            continue;
        }
        // Runs between breaks are copied whole; the journal is mostly such runs.
        text.append(run, p);
        text += "\r\n";
        if (*p == '\r' && p + 1 != end && p[1] == '\n') {
            ++p;
        }
        run = p + 1;
    }
    text.append(run, end);
    return text;
}

} // namespace

std::string JournalPathOf(const puzzle::TCrosswordDescription& crossword) {
    return platform::JournalPathFor(crossword.JournalFileName);
}

TRegisterJournal::TRegisterJournal(std::string path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), folder_(platform::FolderOf(path_)), lockWait_(lockWait) {}

TRegisterJournal::~TRegisterJournal() = default;

void TRegisterJournal::CreateFolder() {
    platform::CreateFolderLevel(folder_);
}

void TRegisterJournal::LoadOrCreate() {
    const auto lock = LockFor(TFailure::CannotCreate);
    for (int round = 0; round < kRounds; ++round) {
        WaitBefore(round);
        std::string missing;
        if (Read(missing) || CreateEmpty()) {
            return;
        }
    }
    Fail(TFailure::CannotCreate, platform::OwnErrorText(platform::TOwnError::JournalKeepsChanging));
}

void TRegisterJournal::AppendRegistration(const std::string& surname, const std::string& name,
                                          const std::string& patronymic, const std::string& group) {
    const auto lock = LockFor(TFailure::CannotCreate);
    const auto registration = record::RegistrationLines(surname, name, patronymic, group);
    const std::vector<std::string> lines(registration.begin(), registration.end());
    for (int round = 0; round < kRounds; ++round) {
        WaitBefore(round);
        // Right after LoadOrCreate the file is known; otherwise it is read first, and a
        // journal that has gone is made anew, empty.
        std::string missing;
        if (!stamp_ && !Read(missing) && !CreateEmpty()) {
            continue;
        }
        if (WriteLines(lines)) {
            return;
        }
    }
    Fail(TFailure::CannotCreate, platform::OwnErrorText(platform::TOwnError::JournalKeepsChanging));
}

void TRegisterJournal::AppendResult(const puzzle::TResultSummary& summary) {
    const auto lock = LockFor(TFailure::CannotOpen);
    const std::vector<std::string> lines(std::begin(summary.Lines), std::end(summary.Lines));
    for (int round = 0; round < kRounds; ++round) {
        WaitBefore(round);
        std::string missing;
        if (!Read(missing)) {
            // Never created here: the journal is read afresh or the closing fails.
            Fail(TFailure::CannotOpen, missing);
        }
        if (WriteLines(lines)) {
            return;
        }
    }
    Fail(TFailure::CannotCreate, platform::OwnErrorText(platform::TOwnError::JournalKeepsChanging));
}

bool TRegisterJournal::Read(std::string& missingText) {
    stamp_.reset();
    platform::TFileReadResult read = platform::ReadWholeFile(path_, record::kLargestJournal);
    if (!read.errorText.empty()) {
        if (read.missingOrHeld) {
            missingText = read.errorText;
            return false;
        }
        // It exists but cannot be read whole: leave it as it is.
        Fail(TFailure::CannotOpen, read.errorText);
    }
    fileBytes_ = read.bytes.size();
    appendable_ = NormalisesByAppending(read.bytes);
    buffer_ = NormaliseLineBreaks(std::move(read.bytes));
    stamp_ = read.stamp;
    return true;
}

bool TRegisterJournal::CreateEmpty() {
    const platform::TFileWriteResult created = platform::CreateEmptyFile(path_);
    switch (created.status) {
    case platform::TWriteStatus::Written:
        // Empty, whatever an earlier failed operation left in the buffer.
        buffer_.clear();
        fileBytes_ = 0;
        appendable_ = true;
        stamp_ = created.stamp;
        return true;
    case platform::TWriteStatus::Changed:
        return false;
    case platform::TWriteStatus::CannotCreate:
    case platform::TWriteStatus::WriteCutShort:
        break;
    }
    Fail(TFailure::CannotCreate, created.errorText);
}

bool TRegisterJournal::WriteLines(const std::vector<std::string>& lines) {
    std::string added;
    for (const std::string& line : lines) {
        const bool onNewLine =
            added.empty() ? buffer_.empty() || buffer_.ends_with("\r\n") : added.ends_with("\r\n");
        AddLine(added, WithoutControlCharacters(platform::Utf8ToWindows1251(line)), onNewLine);
    }
    // In normal form the new journal is the old bytes and then some: those go on at the end
    // (with what normalising adds there), and the file keeps its links, owner, mode and lines
    // that others append meanwhile.
    const platform::TFileWriteResult written =
        appendable_ ? platform::AppendToFile(path_, buffer_.substr(fileBytes_) + added, *stamp_)
                    : platform::ReplaceFileSafely(path_, buffer_ + added, *stamp_);
    switch (written.status) {
    case platform::TWriteStatus::Written:
        buffer_ += added;
        fileBytes_ = buffer_.size();
        appendable_ = true;
        stamp_ = written.stamp;
        return true;
    case platform::TWriteStatus::Changed:
        stamp_.reset();
        return false;
    case platform::TWriteStatus::CannotCreate:
        Fail(TFailure::CannotCreate, written.errorText);
    case platform::TWriteStatus::WriteCutShort:
        stamp_.reset();
        throw TJournalError("Stream write error");
    }
    return false;
}

void TRegisterJournal::WaitBefore(int round) const {
    const std::chrono::milliseconds pause = PauseBefore(round);
    if (pause.count() == 0) {
        return;
    }
    std::this_thread::sleep_for(pause);
    if (waitHandler_) {
        waitHandler_();
    }
}

std::unique_ptr<platform::TFolderLock> TRegisterJournal::LockFor(TFailure failure) {
    if (inSession_ && sessionLock_) {
        return nullptr;
    }
    std::string errorText;
    auto lock = platform::TFolderLock::Acquire(folder_, lockWait_, errorText, waitHandler_);
    if (!lock) {
        Fail(failure, errorText);
    }
    if (inSession_) {
        sessionLock_ = std::move(lock);
        return nullptr;
    }
    return lock;
}

void TRegisterJournal::Fail(TFailure failure, const std::string& systemText) {
    // The next operation starts from the file.
    stamp_.reset();
    const char* what =
        failure == TFailure::CannotOpen ? "Cannot open file \"" : "Cannot create file \"";
    throw TJournalError(what + path_ + "\". " + systemText);
}

TRegisterJournal::TSession::TSession(TRegisterJournal& journal) : journal_(journal) {
    journal_.inSession_ = true;
}

TRegisterJournal::TSession::~TSession() {
    journal_.inSession_ = false;
    journal_.sessionLock_.reset();
}

} // namespace journal
