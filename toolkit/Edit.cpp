#include "toolkit/Edit.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>

#include <limits>

namespace toolkit {

QValidator::State TSingleLineValidator::validate(QString& input, int& position) const {
    // The field never holds a line break, so the first one came with the inserted text, which
    // ends at the cursor: the rest of that text goes.
    int lineBreak = 0;
    while (lineBreak < input.size() && input[lineBreak] != '\r' && input[lineBreak] != '\n') {
        ++lineBreak;
    }
    if (lineBreak == input.size()) {
        return Acceptable;
    }
    if (lineBreak < position) {
        input.remove(lineBreak, position - lineBreak);
    } else {
        input.truncate(lineBreak);
    }
    position = static_cast<int>(lineBreak);
    return Acceptable;
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt stops at 32 767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new TSingleLineValidator(this));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (isReadOnly()) {
        caretShown_ = true;
        const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
        if (flashTime > 0) {
            caretBlink_.start(flashTime / 2, this);
        }
        update();
    }
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    caretBlink_.stop();
    caretShown_ = false;
    QLineEdit::focusOutEvent(event);
}

void TEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == caretBlink_.timerId()) {
        caretShown_ = !caretShown_;
        update();
        return;
    }
    QLineEdit::timerEvent(event);
}

// Qt draws no caret in a read-only field; a classic Windows field does, so the keyboard user
// sees where the focus is.
void TEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (isReadOnly() && caretShown_ && hasFocus()) {
        QPainter painter(this);
        const QRect caret = cursorRect();
        painter.fillRect(QRect(caret.center().x(), caret.top(), 1, caret.height()),
                         palette().color(QPalette::Text));
    }
}

} // namespace toolkit
