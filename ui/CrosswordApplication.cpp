#include "ui/CrosswordApplication.h"

#include "ui/HelpOne.h"
#include "ui/HelpTw.h"
#include "ui/PrimFRM.h"
#include "ui/Rezult.h"
#include "ui/loadFRM.h"

#include <QGuiApplication>

TCrosswordApplication::TCrosswordApplication(const std::string& journalPath,
                                             const QByteArray& boardPicture) {
    // The first window created is the main window; creating it creates the journal's folder.
    registration_ = std::make_unique<TForm2>(journalPath);
    // The crossword window's creation starts the clock and the attempt.
    crossword_ = std::make_unique<TForm1>(journalPath, boardPicture);
    help_ = std::make_unique<TForm3>();
    instruction_ = std::make_unique<TForm4>();
    result_ = std::make_unique<TForm5>();
    ConnectWindows();
}

TCrosswordApplication::~TCrosswordApplication() = default;

void TCrosswordApplication::ConnectWindows() {
    TForm2* registration = registration_.get();
    TForm1* crossword = crossword_.get();
    // The two modal text windows stay above the window that opened them.
    help_->SetOwner(registration);
    instruction_->SetOwner(crossword);
    QObject::connect(registration, &TForm2::helpRequested, help_.get(), &TForm3::ShowModal);
    QObject::connect(registration, &TForm2::crosswordRequested, crossword, &TForm1::ShowModal);
    QObject::connect(crossword, &TForm1::instructionRequested, instruction_.get(),
                     &TForm4::ShowModal);
    QObject::connect(crossword, &TForm1::resultRequested, result_.get(), &TForm5::ShowLines);
    // Qt ends the loop on its own only for ordinary windows; the main window here is a tool
    // window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(registration, &toolkit::TForm::Closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
}

void TCrosswordApplication::Start() {
    registration_->show();
}
