#pragma once

#include "journal/AttemptRecord.h"
#include "platform/FileService.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class TFolderLock;
}

namespace journal {

// The register journal: a Windows-1251 text file with CR LF line ends. New lines are only ever
// appended: the earlier bytes stay exactly as they are, whatever line breaks they have. Every
// operation starts from the file; a failed one leaves no trace, or, where its lines could not be
// taken back, is found complete by the next try of the same record instead of being written
// twice. Failures raise TJournalError.
class TRegisterJournal {
  public:
    // The journal at `path` (native), in the folder that holds it. Another copy of the program
    // busy with the journal is waited for up to lockWait.
    explicit TRegisterJournal(std::string path,
                              std::chrono::milliseconds lockWait = std::chrono::seconds(10));
    ~TRegisterJournal();
    TRegisterJournal(const TRegisterJournal&) = delete;
    TRegisterJournal& operator=(const TRegisterJournal&) = delete;

    // Creates the journal's folder, one level; any failure passes in silence.
    void CreateFolder();
    // Reads the journal into the buffer; a journal that does not exist is created from the
    // buffer.
    void LoadOrCreate();
    // Adds a line of one space and the identity line, then writes the journal. Texts are
    // Windows-1251; control characters in them become "?".
    void AppendRegistration(const std::string& surname, const std::string& name,
                            const std::string& patronymic, const std::string& group);
    // Reads the journal afresh, adds the five summary lines and writes it. Never creates it.
    // Where other lines came after this attempt's registration (another copy of the program on
    // the same journal), the separator and student line come again before them, so that the
    // result stands in a whole record of its own student.
    void AppendResult(const TResultSummary& summary);

    const std::string& Path() const { return path_; }
    // The journal as last read or written.
    const std::string& Buffer() const { return buffer_; }

    // Called every few milliseconds while another copy of the program holds the journal, so
    // that the caller can keep its windows alive; nullptr for none.
    void SetWaitHandler(std::function<void()> handler) { waitHandler_ = std::move(handler); }
    // Called at each step of every append; for tests that play another program.
    void SetAppendHook(platform::TAppendHook hook) { appendHook_ = std::move(hook); }

    // While a session lives, other copies of the program stay out of the journal, so that
    // LoadOrCreate and the AppendRegistration that follows it see no foreign write between them.
    class TSession {
      public:
        explicit TSession(TRegisterJournal& journal);
        ~TSession();
        TSession(const TSession&) = delete;
        TSession& operator=(const TSession&) = delete;

      private:
        TRegisterJournal& journal_;
    };

  private:
    enum class TFailure { CannotOpen, CannotCreate };

    // The lock for one operation; a no-op inside a session that already holds it.
    // Pauses before a new start from the file; the window keeps painting meanwhile.
    void WaitBefore(int round) const;
    std::unique_ptr<platform::TFolderLock> LockFor(TFailure failure);
    [[noreturn]] void Fail(TFailure failure, const std::string& systemText);
    // Reads the journal into the buffer; false, with the system's text, if it does not exist
    // or another program holds it for writing.
    bool Read(std::string& missingText);
    // Makes an empty journal where none exists; false if one has appeared meanwhile.
    bool CreateEmpty();
    enum class TRecordKind { Registration, Result };
    // Appends `lines` to the file; false if it must be read again first.
    bool WriteLines(const std::vector<std::string>& lines, TRecordKind kind);
    // The record's lines as the file takes them; a result repeats its registration when another
    // attempt's lines came between them.
    std::vector<std::string> EncodedLines(const std::vector<std::string>& lines,
                                          TRecordKind kind) const;
    // Whether the record went in whole at an earlier try, and is now made durable instead.
    bool FinishEarlierTry(const std::vector<std::string>& encoded, TRecordKind kind);

    // A record whose bytes went into the file whole although its write was not reported done:
    // its sync failed and it could not be taken back, or another file took the journal's place.
    struct TUnconfirmed {
        TRecordKind kind = TRecordKind::Registration;
        std::vector<std::string> lines; // Windows-1251
        std::uint64_t offset = 0;
        std::string bytes;
    };

    std::string path_;
    std::string folder_;
    // The journal as last read, plus the lines written since; every line break CR LF.
    std::string buffer_;
    // Whether the buffer shows the file as it is, so that an append needs no read first.
    bool loaded_ = false;
    std::optional<TUnconfirmed> unconfirmed_;
    // This attempt's registration where it went into the file, and whether the file last read
    // still ends with it: a result that does not follow it comes with its lines again.
    std::optional<TUnconfirmed> registration_;
    bool registrationLast_ = false;
    // Whether the last read found the unconfirmed record's bytes where they went.
    bool unconfirmedFound_ = false;
    std::chrono::milliseconds lockWait_;
    std::function<void()> waitHandler_;
    platform::TAppendHook appendHook_;
    bool inSession_ = false;
    std::unique_ptr<platform::TFolderLock> sessionLock_;
};

} // namespace journal
