/*
 * Draws a tool button with its own one-pixel frame and caption, and builds a red question-mark
 * variant of it. The constructor removes the background and asks for hover updates; paintEvent
 * then works out the frame, caption shift and text colour from the button's state at each repaint.
 */
#include "toolkit/FlatButton.h"

#include "toolkit/Fonts.h"

#include <QPainter>

namespace toolkit {

TFlatButton::TFlatButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setBackgroundRole(QPalette::NoRole);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_Hover);
}

// Drawn here rather than by the style: styles fill the panel of a raised or pressed tool button.
void TFlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown();
    if (pressed || (underMouse() && isEnabled())) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        // Swapping the two colours turns the same four strips from a raised frame into a sunken
        // one.
        const QColor topLeft = pressed ? dark : light;
        const QColor bottomRight = pressed ? light : dark;
        const int right = width() - 1;
        const int bottom = height() - 1;
        painter.fillRect(0, 0, width(), 1, topLeft);
        painter.fillRect(0, 0, 1, height(), topLeft);
        // Painted after the top and left strips, so the two shared corners take the bottom-right
        // colour.
        painter.fillRect(0, bottom, width(), 1, bottomRight);
        painter.fillRect(right, 0, 1, height(), bottomRight);
    }
    // A pressed caption moves one pixel down and right, as it does on a classic button.
    const int shift = pressed ? 1 : 0;
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // On a 25 x 33 button an uncentred caption gets 22 x 31 pixels from (2, 1), or from (3, 2)
    // while pressed.
    const QRect area = alignment_ == Qt::AlignCenter ? rect() : rect().adjusted(2, 1, -1, -1);
    painter.drawText(area.translated(shift, shift), alignment_, text());
}

TFlatButton* MakeQuestionButton(QWidget* parent, const char* name, QPoint at,
                                const QString& spokenName) {
    auto* button = new TFlatButton("?", parent);
    button->setObjectName(name);
    button->setAccessibleName(spokenName);
    button->setGeometry(at.x(), at.y(), 25, 33);
    // SetFont also sets ButtonText, the palette role paintEvent draws the caption in.
    SetFont(button, 13, true, colours::kRed);
    return button;
}

} // namespace toolkit
