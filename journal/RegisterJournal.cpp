#include "journal/RegisterJournal.h"

#include "journal/JournalError.h"
#include "platform/FileService.h"
#include "platform/FolderLock.h"
#include "platform/JournalPlace.h"

#include <chrono>

namespace {

// Larger journals are refused rather than half read: a hundred years of classes stay far below.
constexpr std::size_t kLargestJournal = std::size_t{512} << 20;

std::string FolderOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

// True when every line break is already CR LF, as in a journal only this program has written:
// each LF follows a CR and each CR comes before an LF. One branch-free pass, which the compiler
// vectorises.
bool HasOnlyCrLf(const std::string& bytes) {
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

TRegisterJournal::TRegisterJournal() : TRegisterJournal(platform::JournalPath()) {}

TRegisterJournal::TRegisterJournal(std::string path, std::chrono::milliseconds lockWait)
    : path_(std::move(path)), folder_(FolderOf(path_)), lockWait_(lockWait) {}

TRegisterJournal::~TRegisterJournal() = default;

void TRegisterJournal::CreateFolder() {
    platform::CreateFolderLevel(folder_);
}

void TRegisterJournal::LoadOrCreate() {
    const auto lock = LockFor(TFailure::CannotCreate);
    platform::TFileReadResult read = platform::ReadWholeFile(path_, kLargestJournal);
    if (read.errorText.empty()) {
        buffer_ = NormaliseLineBreaks(std::move(read.bytes));
        return;
    }
    if (!read.missingOrHeld) {
        // It exists but cannot be read whole: leave it as it is.
        Fail(TFailure::CannotOpen, read.errorText);
    }
    Write();
}

void TRegisterJournal::AppendRegistration(const std::string& surname, const std::string& name,
                                          const std::string& patronymic, const std::string& group) {
    const auto lock = LockFor(TFailure::CannotCreate);
    AddLine(" ");
    AddLine(surname + " " + name + " " + patronymic + " " + group);
    Write();
}

void TRegisterJournal::AppendResult(const TResultSummary& summary) {
    const auto lock = LockFor(TFailure::CannotOpen);
    platform::TFileReadResult read = platform::ReadWholeFile(path_, kLargestJournal);
    if (!read.errorText.empty()) {
        Fail(TFailure::CannotOpen, read.errorText);
    }
    buffer_ = NormaliseLineBreaks(std::move(read.bytes));
    for (const std::string& line : summary.Lines) {
        AddLine(line);
    }
    Write();
}

void TRegisterJournal::AddLine(const std::string& line) {
    if (buffer_.empty() || buffer_.ends_with("\r\n")) {
        buffer_ += line;
        buffer_ += "\r\n";
    } else {
        // A hand-edited journal without a final line break: never join its last line.
        buffer_ += "\r\n";
        buffer_ += line;
    }
}

void TRegisterJournal::Write() {
    const platform::TFileWriteResult written = platform::ReplaceFileSafely(path_, buffer_);
    switch (written.status) {
    case platform::TWriteStatus::Written:
        return;
    case platform::TWriteStatus::CannotCreate:
        Fail(TFailure::CannotCreate, written.errorText);
    case platform::TWriteStatus::WriteCutShort:
        throw TJournalError("Stream write error");
    }
}

std::unique_ptr<platform::TFolderLock> TRegisterJournal::LockFor(TFailure failure) {
    if (inSession_ && sessionLock_) {
        return nullptr;
    }
    std::string errorText;
    auto lock = platform::TFolderLock::Acquire(folder_, lockWait_, errorText);
    if (!lock) {
        Fail(failure, errorText);
    }
    if (inSession_) {
        sessionLock_ = std::move(lock);
        return nullptr;
    }
    return lock;
}

void TRegisterJournal::Fail(TFailure failure, const std::string& systemText) const {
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
