/*
 * Sets up a raised label and turns a left press followed by a left release inside it into
 * clicked().
 */
#include "toolkit/Panel.h"

#include "toolkit/QtCompat.h"

#include <QMouseEvent>

namespace toolkit {

TPanel::TPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, so the left release
    // emits nothing.
    pressed_ = event->button() == Qt::LeftButton;
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    // A click: pressed and released over the panel.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(qtcompat::EventPoint(event));
    // Reset before the signal, so no member is touched after the slots have run.
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace toolkit
