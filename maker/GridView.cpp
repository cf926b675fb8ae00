/*
 * Draws a crossword draft as centred lettered squares and turns mouse presses into squares of the
 * grid. Painting, CellAt and CellCentre all take their measures from Geometry(), which works them
 * out anew from the widget's size, so a press lands on the square that was drawn there. A QPoint
 * holds the column in x and the row in y, while the signal and the draft's calls take the row
 * first.
 */
#include "maker/GridView.h"

#include "text/Utf8.h"
#include "toolkit/QtCompat.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace maker {

TGridView::TGridView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gridView"));
    setMinimumSize(300, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Only the pointer is kept, so the draft must outlive its use here or be replaced with another or
// nullptr.
void TGridView::SetDraft(const TCrosswordDraft* draft) {
    draft_ = draft;
    update();
}

void TGridView::SetHighlight(std::vector<QPoint> cells) {
    highlight_ = std::move(cells);
    update();
}

QSize TGridView::sizeHint() const {
    return QSize(520, 520);
}

TGridView::TGeometry TGridView::Geometry() const {
    if (draft_ == nullptr || draft_->Width() == 0) {
        // A cell size of 0 stands for nothing to show; CellAt tests for it before dividing.
        return {};
    }
    const int width = draft_->Width();
    const int height = draft_->Height();
    // At least 8 pixels stay free on each side unless the lower limit of 8 per square applies;
    // then a large grid can outgrow the widget and the offsets go negative. A 20 by 15 grid in 520
    // by 520 pixels gets min(25, 33) = 25, with left 10 and top 72.
    const int cell =
        std::clamp(std::min((this->width() - 16) / width, (this->height() - 16) / height), 8, 40);
    return TGeometry{cell, (this->width() - cell * width) / 2,
                     (this->height() - cell * height) / 2};
}

QPoint TGridView::CellAt(const QPoint& position) const {
    const TGeometry geometry = Geometry();
    // Points left of or above the grid must go before the division, which rounds towards zero: -5
    // / 25 would give column 0.
    if (geometry.cell == 0 || position.x() < geometry.left || position.y() < geometry.top) {
        return QPoint(-1, -1);
    }
    const int column = (position.x() - geometry.left) / geometry.cell;
    const int row = (position.y() - geometry.top) / geometry.cell;
    if (column >= draft_->Width() || row >= draft_->Height()) {
        return QPoint(-1, -1);
    }
    return QPoint(column, row);
}

QPoint TGridView::CellCentre(int row, int column) const {
    const TGeometry geometry = Geometry();
    return QPoint(geometry.left + column * geometry.cell + geometry.cell / 2,
                  geometry.top + row * geometry.cell + geometry.cell / 2);
}

void TGridView::mousePressEvent(QMouseEvent* event) {
    const QPoint cell = CellAt(toolkit::qtcompat::EventPoint(event));
    // Without a draft CellAt gives -1, so the first test also keeps the null pointer from being
    // used. Squares without a letter send no signal.
    if (cell.x() >= 0 && draft_->LetterAt(cell.y(), cell.x()) != 0) {
        emit CellClicked(cell.y(), cell.x());
    }
    QWidget::mousePressEvent(event);
}

void TGridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(224, 232, 240));
    if (draft_ == nullptr || draft_->Width() == 0) {
        return;
    }
    const int width = draft_->Width();
    const int height = draft_->Height();
    const auto [cell, left, top] = Geometry();
    QFont numberFont = font();
    // The floor of 7 pixels keeps small squares legible: a cell of 40 gives 12 for the number and
    // 20 for the letter, a cell of 8 gives 7 for both.
    numberFont.setPixelSize(std::max(cell * 3 / 10, 7));
    QFont letterFont = font();
    letterFont.setPixelSize(std::max(cell / 2, 7));
    letterFont.setBold(true);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const char32_t letter = draft_->LetterAt(row, column);
            if (letter == 0) {
                continue;
            }
            const QRect square(left + column * cell, top + row * cell, cell, cell);
            const bool chosen = std::find(highlight_.begin(), highlight_.end(),
                                          QPoint(column, row)) != highlight_.end();
            painter.fillRect(square, chosen ? QColor(255, 236, 150) : QColor(Qt::white));
            painter.setPen(Qt::black);
            // The outline reaches one pixel beyond the square to the right and below, so
            // neighbouring squares share a line.
            painter.drawRect(square);
            if (const int number = draft_->NumberAt(row, column); number != 0) {
                painter.setFont(numberFont);
                painter.drawText(square.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                 QString::number(number));
            }
            painter.setFont(letterFont);
            painter.setPen(QColor(0, 0, 128));
            // Lowering only the top edge moves the centred letter down by half of cell / 8, away
            // from the number in the corner.
            painter.drawText(square.adjusted(0, cell / 8, 0, 0), Qt::AlignCenter,
                             QString::fromStdString(text::EncodeUtf8(letter)));
        }
    }
}

} // namespace maker
