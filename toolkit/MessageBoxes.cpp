#include "toolkit/MessageBoxes.h"

#include "toolkit/ApplicationTitle.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace toolkit {
namespace {

void ShowCentredBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(icon == QMessageBox::NoIcon ? "MessageBox" : "ErrorBox");
    box.button(QMessageBox::Ok)->setText("OK");
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->geometry().center());
        box.move(frame.topLeft());
    }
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
