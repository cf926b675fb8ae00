#pragma once

#include "puzzle/ResultSummary.h"

#include <chrono>
#include <memory>
#include <string>

namespace platform {
class TFolderLock;
}

// The register journal: a Windows-1251 text file with CR LF line ends, read whole and
// rewritten whole at each append. Failures raise TJournalError.
class TRegisterJournal {
  public:
    // The journal at its fixed place.
    TRegisterJournal();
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
    // Windows-1251.
    void AppendRegistration(const std::string& surname, const std::string& name,
                            const std::string& patronymic, const std::string& group);
    // Reads the journal afresh, adds the five summary lines and writes it. Never creates it.
    void AppendResult(const TResultSummary& summary);

    const std::string& Path() const { return path_; }
    const std::string& Buffer() const { return buffer_; }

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
    std::unique_ptr<platform::TFolderLock> LockFor(TFailure failure);
    [[noreturn]] void Fail(TFailure failure, const std::string& systemText) const;
    void AddLine(const std::string& line);
    void Write();

    std::string path_;
    std::string folder_;
    std::string buffer_;
    std::chrono::milliseconds lockWait_;
    bool inSession_ = false;
    std::unique_ptr<platform::TFolderLock> sessionLock_;
};
