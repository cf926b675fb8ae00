#include "toolkit/MessageBoxes.h"

#include "toolkit/ApplicationTitle.h"
#include "toolkit/WindowFrame.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

namespace toolkit {
namespace {

// Centred as it is finally shown: the message box settles its size only while it is being
// shown, so centring it earlier leaves it off centre.
class TCentredMessageBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        AskForToolWindowFrame(this);
        QMessageBox::showEvent(event);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
    }
};

void ShowCentredBox(QMessageBox::Icon icon, const QString& text) {
    TCentredMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(icon == QMessageBox::NoIcon ? "MessageBox" : "ErrorBox");
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText("OK");
    ok->setIcon(QIcon());
    box.exec();
}

} // namespace

void ShowMessage(const QString& text) {
    ShowCentredBox(QMessageBox::NoIcon, text);
}

void ShowErrorBox(const QString& message) {
    ShowCentredBox(QMessageBox::Critical, WithFullStop(message));
}

QString WithFullStop(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) {
        return message + '.';
    }
    return message;
}

} // namespace toolkit
