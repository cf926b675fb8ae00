#include "ui/CrosswordApplication.h"

#include "ui/HelpOne.h"
#include "ui/HelpTw.h"
#include "ui/PrimFRM.h"
#include "ui/Rezult.h"
#include "ui/loadFRM.h"

#include <QGuiApplication>

TCrosswordApplication::TCrosswordApplication(const std::string& journalPath,
                                             const QByteArray& boardPicture)
    : form2_(std::make_unique<TForm2>(journalPath)),
      form1_(std::make_unique<TForm1>(journalPath, boardPicture)),
      form3_(std::make_unique<TForm3>()), form4_(std::make_unique<TForm4>()),
      form5_(std::make_unique<TForm5>()) {
    form2_->SetCompanionWindows(form1_.get(), form3_.get());
    form1_->SetCompanionWindows(form4_.get(), form5_.get());
    // Qt ends the loop on its own only for ordinary windows; the main window here is a tool
    // window.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(form2_.get(), &toolkit::TForm::Closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
}

TCrosswordApplication::~TCrosswordApplication() = default;

void TCrosswordApplication::Start() {
    form2_->show();
}
