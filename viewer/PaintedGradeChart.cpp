/*
 * Draws the bar chart of grades by hand, whole, in each paint event. A change of counts only asks
 * for a repaint; paintEvent then fetches the counts and the axis scale afresh, so nothing about
 * the data is stored here. It lays out the plot area from the font metrics and the widget size,
 * draws the grid and axis labels, and hands its value-to-pixel mapping to PaintBars, which keeps
 * bars and grid lines on one scale.
 */
#include "viewer/PaintedGradeChart.h"

#include <QPainter>

namespace viewer {

TPaintedGradeChart::TPaintedGradeChart(QWidget* parent) : TGradeChart(parent) {
    setAutoFillBackground(false);
}

void TPaintedGradeChart::ShowCounts() {
    update();
}

void TPaintedGradeChart::PaintBars(QPainter& painter, const QRect& area,
                                   const std::array<int, 4>& counts,
                                   const std::function<int(double)>& yOf) const {
    // One bar per grade, its count inside its top.
    const int line = QFontMetrics(font()).height();
    // Each bar fills the middle half of its slot: an area 400 wide gives slots of 100, with a bar
    // 50 wide starting 25 in. A width that four doesn't divide leaves up to three pixels free at
    // the right.
    const int slot = area.width() / 4;
    for (int i = 0; i < 4; ++i) {
        const int count = counts[static_cast<std::size_t>(i)];
        const QRect bar(area.left() + i * slot + slot / 4, yOf(count), slot / 2,
                        area.bottom() - yOf(count));
        painter.fillRect(bar, QColor(0, 0, 128));
        // The count is white, so it is drawn only where the bar is taller than a line of text; on
        // a lower bar it would spill onto the white background and be lost.
        if (count > 0 && bar.height() > line) {
            painter.setPen(Qt::white);
            painter.drawText(bar.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(count));
        }
        painter.setPen(palette().color(QPalette::WindowText));
        // Indexes 0 to 3 of the counts are the grades 2 to 5.
        painter.drawText(QRect(area.left() + i * slot, area.bottom() + 4, slot, line),
                         Qt::AlignHCenter, QString::number(i + 2));
    }
}

void TPaintedGradeChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics(font());
    const int line = metrics.height();

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(0, 4, width(), line), Qt::AlignHCenter, QStringLiteral("Оценки"));
    painter.setFont(font());

    const std::array<int, 4> counts = Counts();
    // Step must be above zero, or the loops over the axis values would not end, and yOf divides by
    // Top.
    const TScale scale = Scale();
    const int step = scale.Step;
    const int top = scale.Top;
    // Only the left and top of this rectangle are used. The left margin holds the rotated axis
    // title and the count labels, measured by the label of the top value.
    const QRect plot(line * 2 + metrics.horizontalAdvance(QString::number(top)) + 8, line * 2, 0,
                     0);
    const QRect area(plot.left(), plot.top(), width() - plot.left() - 12,
                     height() - plot.top() - line * 3);
    // In a very small widget only the background and the title are painted.
    if (area.width() <= 0 || area.height() <= 0) {
        return;
    }
    // Widget y grows downwards, so values are subtracted from the bottom edge. With a bottom of
    // 219, a height of 200 and a top of 10, the value 5 lands at 119.
    const auto yOf = [&](double value) {
        return area.bottom() - static_cast<int>(value * area.height() / top);
    };

    // Grid and count axis.
    painter.setPen(QColor(220, 220, 220));
    for (int value = 0; value <= top; value += step) {
        painter.drawLine(area.left(), yOf(value), area.right(), yOf(value));
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (int value = 0; value <= top; value += step) {
        painter.drawText(QRect(0, yOf(value) - line / 2, area.left() - 6, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    PaintBars(painter, area, counts, yOf);
    painter.setFont(bold);
    painter.drawText(QRect(area.left(), area.bottom() + line + 6, area.width(), line),
                     Qt::AlignHCenter, QStringLiteral("Оценка"));
    // After the turn by -90 degrees x runs up the widget, so a rectangle as wide as the area is
    // high, centred on the origin, centres the title beside the plot.
    painter.save();
    painter.translate(4, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-area.height() / 2, 0, area.height(), line), Qt::AlignHCenter,
                     QStringLiteral("Попыток"));
    painter.restore();
}

} // namespace viewer
