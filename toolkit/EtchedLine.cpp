/*
 * Paints a two-pixel groove along the widget's left or top edge, in colours read from the palette
 * at each repaint.
 */
#include "toolkit/EtchedLine.h"

#include <QPainter>

namespace toolkit {

TEtchedLine::TEtchedLine(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {
    // Mouse events go to whatever lies beneath, so a line laid across a control does not take its
    // clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TEtchedLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    if (orientation_ == Qt::Vertical) {
        painter.fillRect(0, 0, 1, height(), dark);
        painter.fillRect(1, 0, 1, height(), light);
    } else {
        painter.fillRect(0, 0, width(), 1, dark);
        painter.fillRect(0, 1, width(), 1, light);
    }
}

} // namespace toolkit
