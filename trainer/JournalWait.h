#pragma once

#include "journal/RegisterJournal.h"

#include <QApplication>
#include <QCursor>

namespace trainer {

// While it lives, waiting for another copy of the program to free the journal keeps the
// windows painting and the clock ticking, under the wait cursor. What the student types or
// clicks meanwhile waits until the journal operation is over.
class TJournalWait {
  public:
    explicit TJournalWait(journal::TRegisterJournal& journal) : journal_(journal) {
        journal_.SetWaitHandler([this] { WhileWaiting(); });
    }
    ~TJournalWait() {
        journal_.SetWaitHandler(nullptr);
        if (cursorShown_) {
            QApplication::restoreOverrideCursor();
        }
    }
    TJournalWait(const TJournalWait&) = delete;
    TJournalWait& operator=(const TJournalWait&) = delete;

  private:
    void WhileWaiting() {
        if (!cursorShown_) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursorShown_ = true;
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    journal::TRegisterJournal& journal_;
    bool cursorShown_ = false;
};

} // namespace trainer
