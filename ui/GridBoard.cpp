/*
 * Draws a crossword without a picture as a grid of squares and lays a clickable number button
 * before each entry. The board computes one square size from its own size on every resize, and
 * both the painting and the button placement derive their coordinates from it. Letters are not
 * stored here: the grid reads the revealed state from the session whenever it paints, so showing
 * new letters needs just a repaint. The session is held by reference and must outlive the board.
 */
#include "ui/GridBoard.h"

#include "puzzle/CrosswordSession.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>

namespace ui {

// The squares and their revealed letters; the number buttons lie on top as its children.
class TGridBoard::TGrid : public QWidget {
  public:
    // Keeps a reference to the board's cell size, not a copy, so the next paint follows a resize
    // without being told.
    TGrid(const puzzle::TCrosswordSession& session, const int& cell, QWidget* parent)
        : QWidget(parent), session_(session), cell_(cell) {
        setObjectName("Grid");
        toolkit::SetBackground(this, toolkit::colours::kWhite);
        setAutoFillBackground(true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Three fifths of the square: 24 for a square of 40 and 12 for one of 20.
        QFont font = toolkit::SansSerif(std::max(11, cell_ * 3 / 5), true);
        painter.setFont(font);
        for (const puzzle::TLetterCell* cell : session_.Crossword().Cells()) {
            const QRect square(cell->Column * cell_, cell->Row * cell_, cell_, cell_);
            painter.fillRect(square, toolkit::colours::kLightGreen);
            painter.setPen(QColor(128, 128, 128));
            // Qt's outline reaches one pixel past the rectangle's width and height, so it is
            // shrunk to stay inside its own square.
            painter.drawRect(square.adjusted(0, 0, -1, -1));
            if (cell->Revealed) {
                painter.setPen(Qt::black);
                painter.drawText(square, Qt::AlignCenter, QString::fromStdString(cell->Letter));
            }
        }
    }

  private:
    const puzzle::TCrosswordSession& session_;
    const int& cell_;
};

TGridBoard::TGridBoard(const puzzle::TCrosswordSession& session, QWidget* parent)
    : TBoard(parent), session_(session) {
    setObjectName("GroupBox3");
    toolkit::SetBackground(this, toolkit::colours::kWhite);
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameStyle(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    toolkit::SetBackground(scrollArea_->viewport(), toolkit::colours::kWhite);
    grid_ = new TGrid(session, cell_, nullptr);
    // The scroll area takes ownership of the grid. It leaves the grid's size alone, so
    // PlaceButtons has to set it.
    scrollArea_->setWidget(grid_);

    const puzzle::TCrossword& crossword = session.Crossword();
    for (const puzzle::TPuzzleEntry& entry : crossword.Entries()) {
        auto* button = new toolkit::TFlatButton(QString::number(entry.Number), grid_);
        button->setObjectName(QString("EntryButton%1").arg(entry.Number));
        button->setAccessibleName(QString("Вопрос %1").arg(entry.Number));
        const int entryNumber = entry.Number;
        connect(button, &QToolButton::clicked, this,
                [this, entryNumber] { emit entryChosen(entryNumber); });
        buttons_.push_back({button, entry.MarkerRow, entry.MarkerColumn, TButton::THalf::Whole});
    }
    // Two entries that share a marker square share it half and half.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons_.size(); ++j) {
            if (buttons_[i].row == buttons_[j].row && buttons_[i].column == buttons_[j].column) {
                // Looks up the entry by position, which is right only while Entries() runs 1, 2, 3
                // and so on without gaps.
                const bool firstAcross = crossword.Entry(static_cast<int>(i) + 1).Direction ==
                                         puzzle::TEntryDirection::edAcross;
                buttons_[i].half = firstAcross ? TButton::THalf::Right : TButton::THalf::Left;
                buttons_[j].half = firstAcross ? TButton::THalf::Left : TButton::THalf::Right;
            }
        }
    }
    // Gives the buttons a geometry at the initial square size, before the first resize event
    // arrives.
    PlaceButtons();
}

void TGridBoard::ShowRevealedLetters() {
    grid_->update();
}

void TGridBoard::resizeEvent(QResizeEvent* event) {
    TBoard::resizeEvent(event);
    const QRect inner = rect().adjusted(2, 7, -2, -2);
    scrollArea_->setGeometry(inner);
    const puzzle::TCrossword& crossword = session_.Crossword();
    // The extra one is the margin for the markers. An inner area of 600 by 400 with 14 columns and
    // 11 rows gives min(600 / 15, 400 / 12) = 33.
    const int fit = std::min(inner.width() / (crossword.ColumnCount() + 1),
                             inner.height() / (crossword.RowCount() + 1));
    cell_ = std::clamp(fit, kSmallestCell, kLargestCell);
    PlaceButtons();
}

void TGridBoard::PlaceButtons() {
    const puzzle::TCrossword& crossword = session_.Crossword();
    grid_->resize((crossword.ColumnCount() + 1) * cell_, (crossword.RowCount() + 1) * cell_);
    for (const TButton& place : buttons_) {
        QRect square(place.column * cell_, place.row * cell_, cell_, cell_);
        if (place.half == TButton::THalf::Left) {
            square.setWidth(cell_ / 2);
        } else if (place.half == TButton::THalf::Right) {
            // Moves the left edge and leaves the right one in place, so an odd size loses no
            // pixel: 33 splits into 16 and 17.
            square.setLeft(square.left() + cell_ / 2);
        }
        place.button->setGeometry(square);
        // Two fifths of the square, but at least 11: a square of 40 gives 16, while one of 20
        // would give 8 and is raised to 11.
        toolkit::SetFont(place.button, std::max(11, cell_ * 2 / 5), true, toolkit::colours::kNavy);
    }
}

} // namespace ui
