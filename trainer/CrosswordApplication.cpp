#include "trainer/CrosswordApplication.h"

#include "platform/RegionalClock.h"

#include "trainer/HelpOne.h"
#include "trainer/HelpTw.h"
#include "trainer/PrimFRM.h"
#include "trainer/Rezult.h"
#include "trainer/loadFRM.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

namespace trainer {

TCrosswordApplication::TCrosswordApplication(const puzzle::TCrosswordDescription& crossword,
                                             const std::string& journalPath,
                                             const QByteArray& boardPicture)
    : crosswordDescription_(crossword), journalPath_(journalPath), boardPicture_(boardPicture),
      startedAt_(platform::TRegionalClock::Now()) {
    // The first window created is the main window; creating it creates the journal's folder.
    registration_ = std::make_unique<TForm2>(journalPath);
    TForm2* registration = registration_.get();
    QObject::connect(registration, &TForm2::helpRequested, registration,
                     [this] { Help().ShowModal(); });
    QObject::connect(registration, &TForm2::crosswordRequested, registration,
                     [this] { Crossword().ShowModal(); });
    // Qt ends the loop on its own only for ordinary windows; the main window here is a tool
    // window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(registration, &toolkit::TForm::closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
}

TCrosswordApplication::~TCrosswordApplication() = default;

TForm1& TCrosswordApplication::Crossword() {
    CreateOtherWindows();
    return *crossword_;
}

TForm3& TCrosswordApplication::Help() {
    CreateOtherWindows();
    return *help_;
}

TForm4& TCrosswordApplication::Instruction() {
    CreateOtherWindows();
    return *instruction_;
}

TForm5& TCrosswordApplication::Result() {
    CreateOtherWindows();
    return *result_;
}

void TCrosswordApplication::CreateOtherWindows() {
    if (crossword_) {
        return;
    }
    // The crossword window's creation starts the clock; the attempt started with the program.
    crossword_ = std::make_unique<TForm1>(crosswordDescription_, journalPath_, boardPicture_);
    crossword_->TakeStartTime(startedAt_);
    boardPicture_.clear();
    help_ = std::make_unique<TForm3>();
    instruction_ = std::make_unique<TForm4>();
    result_ = std::make_unique<TForm5>();
    ConnectWindows();
}

void TCrosswordApplication::ConnectWindows() {
    TForm1* crossword = crossword_.get();
    // The two modal text windows stay above the window that opened them.
    help_->SetOwner(registration_.get());
    instruction_->SetOwner(crossword);
    QObject::connect(crossword, &TForm1::instructionRequested, instruction_.get(),
                     &TForm4::ShowModal);
    QObject::connect(crossword, &TForm1::resultRequested, result_.get(), &TForm5::ShowLines);
}

void TCrosswordApplication::Start() {
    registration_->show();
    // The other windows are made once the first one is on the screen: the student sees it
    // sooner, and nobody can ask for another window before the loop runs.
    registration_->installEventFilter(&firstPaint_);
}

bool TCrosswordApplication::TFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { application_.CreateOtherWindows(); });
    }
    return false;
}

} // namespace trainer
