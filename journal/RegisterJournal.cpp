#include "journal/RegisterJournal.h"

#include "journal/AttemptRecord.h"
#include "journal/ControlCharacters.h"
#include "journal/JournalError.h"
#include "platform/FileService.h"
#include "platform/FolderLock.h"
#include "platform/Paths.h"
#include "text/Windows1251.h"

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

// Lines go on lines of their own: after the last line break, or each after a CR LF of its own
// when the last line has none (a journal edited by hand, or a line cut short by a crash).
std::string LinesAfter(const std::vector<std::string>& lines, bool onNewLine) {
    std::string text;
    for (const std::string& line : lines) {
        if (onNewLine) {
            text += line;
            text += "\r\n";
        } else {
            text += "\r\n";
            text += line;
        }
        onNewLine = text.ends_with("\r\n");
    }
    return text;
}

// The bytes that add `lines` to a file ending in `lastByte`. A final CR is taken for a line
// cut between its CR and its LF, which gets its LF.
std::string BytesAfter(const std::vector<std::string>& lines, std::string_view lastByte) {
    if (lastByte == "\r") {
        // Appended, not prepended: GCC 12 warns falsely (-Wrestrict) on "\n" + a temporary.
        std::string bytes = "\n";
        bytes += LinesAfter(lines, true);
        return bytes;
    }
    return LinesAfter(lines, lastByte.empty() || lastByte == "\n");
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
        if (!loaded_ && !Read(missing) && !CreateEmpty()) {
            continue;
        }
        if (WriteLines(lines, TRecordKind::Registration)) {
            return;
        }
    }
    Fail(TFailure::CannotCreate, platform::OwnErrorText(platform::TOwnError::JournalKeepsChanging));
}

void TRegisterJournal::AppendResult(const TResultSummary& summary) {
    const auto lock = LockFor(TFailure::CannotOpen);
    std::vector<std::string> lines(std::begin(summary.Lines), std::end(summary.Lines));
    lines.insert(lines.end(), summary.OptionalLines.begin(), summary.OptionalLines.end());
    for (int round = 0; round < kRounds; ++round) {
        WaitBefore(round);
        std::string missing;
        if (!Read(missing)) {
            // Never created here: the journal is read afresh or the closing fails.
            Fail(TFailure::CannotOpen, missing);
        }
        if (WriteLines(lines, TRecordKind::Result)) {
            return;
        }
    }
    Fail(TFailure::CannotCreate, platform::OwnErrorText(platform::TOwnError::JournalKeepsChanging));
}

bool TRegisterJournal::Read(std::string& missingText) {
    loaded_ = false;
    platform::TFileReadResult read = platform::ReadWholeFile(path_, record::kLargestJournal);
    if (!read.errorText.empty()) {
        if (read.missingOrHeld) {
            missingText = read.errorText;
            return false;
        }
        // It exists but cannot be read whole: leave it as it is.
        Fail(TFailure::CannotOpen, read.errorText);
    }
    unconfirmedFound_ =
        unconfirmed_ && unconfirmed_->offset <= read.bytes.size() &&
        std::string_view(read.bytes).substr(unconfirmed_->offset).starts_with(unconfirmed_->bytes);
    registrationLast_ = registration_ &&
                        read.bytes.size() == registration_->offset + registration_->bytes.size() &&
                        std::string_view(read.bytes).ends_with(registration_->bytes);
    buffer_ = NormaliseLineBreaks(std::move(read.bytes));
    loaded_ = true;
    return true;
}

bool TRegisterJournal::CreateEmpty() {
    const platform::TFileWriteResult created = platform::CreateEmptyFile(path_);
    switch (created.status) {
    case platform::TWriteStatus::Written:
        // Empty, whatever an earlier failed operation left in the buffer.
        buffer_.clear();
        loaded_ = true;
        unconfirmedFound_ = false;
        return true;
    case platform::TWriteStatus::Changed:
    case platform::TWriteStatus::Moved:
        return false;
    case platform::TWriteStatus::CannotCreate:
    case platform::TWriteStatus::WriteCutShort:
        break;
    }
    Fail(TFailure::CannotCreate, created.errorText);
}

std::vector<std::string> TRegisterJournal::EncodedLines(const std::vector<std::string>& lines,
                                                        TRecordKind kind) const {
    std::vector<std::string> encoded;
    if (kind == TRecordKind::Result && registration_ && !registrationLast_) {
        encoded = registration_->lines;
    }
    for (const std::string& line : lines) {
        encoded.push_back(WithoutControlCharacters(text::Utf8ToWindows1251(line)));
    }
    return encoded;
}

bool TRegisterJournal::FinishEarlierTry(const std::vector<std::string>& encoded, TRecordKind kind) {
    // A journal serves one attempt, which has one result: a result left in the file by a failed
    // close stands for it, and a later close, with its later end time, finds it there instead of
    // writing a second one.
    const bool sameRecord =
        unconfirmed_ &&
        (unconfirmed_->lines == encoded ||
         (unconfirmed_->kind == TRecordKind::Result && kind == TRecordKind::Result));
    if (unconfirmed_ && !sameRecord) {
        // Another record: the earlier one stays as it went in.
        unconfirmed_.reset();
    }
    if (!unconfirmed_ || !unconfirmedFound_) {
        return false;
    }
    // This record went in whole at an earlier try; it is made durable, not written twice.
    const platform::TFileWriteResult synced = platform::SyncFile(path_);
    loaded_ = false;
    if (synced.status != platform::TWriteStatus::Written) {
        throw TJournalError("Stream write error");
    }
    if (kind == TRecordKind::Registration) {
        registration_ = unconfirmed_;
    }
    unconfirmed_.reset();
    return true;
}

bool TRegisterJournal::WriteLines(const std::vector<std::string>& lines, TRecordKind kind) {
    std::vector<std::string> encoded = EncodedLines(lines, kind);
    if (FinishEarlierTry(encoded, kind)) {
        return true;
    }
    std::string bytes;
    const platform::TFileWriteResult written = platform::AppendToFile(
        path_,
        [&](std::string_view lastByte) {
            bytes = BytesAfter(encoded, lastByte);
            return bytes;
        },
        appendHook_);
    loaded_ = false;
    switch (written.status) {
    case platform::TWriteStatus::Written:
        buffer_ += LinesAfter(encoded, buffer_.empty() || buffer_.ends_with("\r\n"));
        unconfirmed_.reset();
        if (kind == TRecordKind::Registration) {
            registration_ =
                TUnconfirmed{kind, std::move(encoded), written.offset, std::move(bytes)};
        }
        return true;
    case platform::TWriteStatus::Moved:
        // The lines went to a file that is no longer the journal: the next round reads the file
        // now in its place and adds them there, unless it is a copy made after they went in.
        unconfirmed_ = TUnconfirmed{kind, std::move(encoded), written.offset, std::move(bytes)};
        return false;
    case platform::TWriteStatus::Changed:
        return false;
    case platform::TWriteStatus::CannotCreate:
        Fail(TFailure::CannotCreate, written.errorText);
    case platform::TWriteStatus::WriteCutShort:
        if (written.bytesStay) {
            unconfirmed_ = TUnconfirmed{kind, std::move(encoded), written.offset, std::move(bytes)};
        } else {
            unconfirmed_.reset();
        }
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
    loaded_ = false;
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
