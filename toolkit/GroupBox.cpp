/*
 * Leaves a captioned box to Qt and draws only the frame itself when the title is empty, from the
 * height CaptionlessFrameTop() gives.
 */
#include "toolkit/GroupBox.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace toolkit {

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

int TGroupBox::CaptionlessFrameTop() const {
    // Integer division: a font 13 pixels high gives 13 / 2 - 1 = 5.
    return fontMetrics().height() / 2 - 1;
}

void TGroupBox::paintEvent(QPaintEvent* event) {
    if (!title().isEmpty()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, CaptionlessFrameTop(), 0, 0);
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
}

} // namespace toolkit
