/*
 * Gives a push button its own handling of Enter and its own focus frame. The key handler takes
 * plain Enter itself and passes other keys to QPushButton; painting asks WearsDefaultFrame twice,
 * to change the style option and then to draw the frame over the result.
 */
#include "toolkit/Button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit {

TButton::TButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // In a dialog QPushButton turns this on by itself, and Enter elsewhere could then press the
    // button.
    setAutoDefault(false);
    setDefault(false);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad arrives with KeypadModifier, which must not count as a modifier
    // here.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key presses once; its repeats are still accepted, so they don't reach the parent.
        if (!event->isAutoRepeat()) {
            click();
        }
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool TButton::WearsDefaultFrame() const {
    // Unlike hasFocus(), this stays true while another window is active.
    return window()->focusWidget() == this;
}

void TButton::paintEvent(QPaintEvent* /*event*/) {
    // As QPushButton paints itself, with the option changed first.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (WearsDefaultFrame()) {
        // The button's usual bevel moves in by one pixel, for the frame around it.
        option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    if (WearsDefaultFrame()) {
        const QColor dark = palette().color(QPalette::Shadow);
        painter.fillRect(0, 0, width(), 1, dark);
        painter.fillRect(0, height() - 1, width(), 1, dark);
        painter.fillRect(0, 0, 1, height(), dark);
        painter.fillRect(width() - 1, 0, 1, height(), dark);
    }
}

} // namespace toolkit
