/*
 * Draws a crossword as a grid of squares that scales with the window. The board owns a scroll area
 * holding the grid widget, which paints squares, marks and revealed letters straight from the
 * session, with number buttons as its children. Both share one cell size: resizeEvent works it
 * out, PlaceButtons applies it to the grid and buttons, and painting reads it by reference. A
 * click passes through Choose, which only emits entryChosen; the chosen square changes colour when
 * the session has changed and ShowChosenEntry asks for a repaint.
 */
#include "trainer/GridBoard.h"

#include "puzzle/CrosswordSession.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"

#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <map>

namespace trainer {

namespace {

const QColor kChosen{255, 255, 160};
const QColor kSquareLine{128, 128, 128};

// The number's pixel height for a square: small enough that three digits keep inside the
// square's top-left part, clear of the letter.
int NumberHeight(int cell) {
    // A square of 40 gives 12; one of 20 would give 6 and is raised to 8.
    return std::max(8, cell * 3 / 10);
}

} // namespace

// The squares, their marks and their revealed letters; the number buttons lie on top as its
// children.
class TGridBoard::TGrid : public QWidget {
  public:
    // The cell size is kept as a reference to the board's member, so a resize reaches the next
    // painting without a call. The referred variable must therefore outlive the grid.
    TGrid(const puzzle::TCrosswordSession& session, const int& cell, QWidget* parent)
        : QWidget(parent), session_(session), cell_(cell) {
        setObjectName("Grid");
        toolkit::SetBackground(this, toolkit::colours::kWhite);
        setAutoFillBackground(true);
        for (const puzzle::TCellLook& look : session.Description().CellLooks) {
            // Keyed by row and column for the lookup in painting; if two looks name the same
            // square, emplace keeps the first.
            looks_.emplace(std::pair{look.Row, look.Column}, look);
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(toolkit::SansSerif(std::max(11, cell_ / 2), true));
        const puzzle::TCrossword& crossword = session_.Crossword();
        // Entry number 0 means that none is chosen, so it must not be looked up.
        const puzzle::TPuzzleEntry* chosen =
            session_.ChosenEntry() != 0 ? &crossword.Entry(session_.ChosenEntry()) : nullptr;
        for (const puzzle::TLetterCell* cell : crossword.Cells()) {
            // Rows and columns count from 1: with a cell of 40, row 2, column 3 starts at x = 80,
            // y = 40.
            const QRect square((cell->Column - 1) * cell_, (cell->Row - 1) * cell_, cell_, cell_);
            const auto look = looks_.find({cell->Row, cell->Column});
            const bool inChosen =
                chosen != nullptr &&
                std::find(chosen->Cells.begin(), chosen->Cells.end(), cell) != chosen->Cells.end();
            // The chosen entry's colour goes before the square's own shade, and that before the
            // common green.
            QColor fill = toolkit::colours::kLightGreen;
            if (inChosen) {
                fill = kChosen;
            } else if (look != looks_.end() && !look->second.Shade.empty()) {
                fill = QColor(QString::fromStdString(look->second.Shade));
            }
            painter.fillRect(square, fill);
            painter.setPen(kSquareLine);
            // A 1 px outline covers one pixel more than the rectangle's width and height, so it is
            // drawn one smaller to stay out of the neighbouring squares.
            painter.drawRect(square.adjusted(0, 0, -1, -1));
            if (look != looks_.end()) {
                DrawMarks(painter, square, look->second);
            }
            if (cell->Revealed) {
                painter.setPen(Qt::black);
                // Lowering only the top edge moves the centred letter down by half as much, 4 px
                // for a cell of 40, away from the number.
                painter.drawText(square.adjusted(0, cell_ / 5, 0, 0), Qt::AlignCenter,
                                 QString::fromStdString(cell->Letter));
            }
        }
    }

  private:
    // Called between the fill and the letter: the fill would cover the marks, and the letter has
    // to lie over them.
    void DrawMarks(QPainter& painter, const QRect& square, const puzzle::TCellLook& look) const {
        if (look.Circled) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(kSquareLine, 1));
            // Half-pixel edges put the 1 px pen on whole pixels. In a square of 40 the circle
            // spans 1.5 to 37.5, inside the square's outline.
            painter.drawEllipse(QRectF(square).adjusted(1.5, 1.5, -2.5, -2.5));
            painter.restore();
        }
        const int bar = std::max(3, cell_ / 10);
        const auto fill = [&](int x, int y, int w, int h) {
            painter.fillRect(x, y, w, h, Qt::black);
        };
        if (look.BarTop) {
            fill(square.left(), square.top(), cell_, bar);
        }
        if (look.BarBottom) {
            // QRect's bottom() is the last row inside, not the one after it. For a top of 40, a
            // cell of 40 and a bar of 4 it is 79, so the bar fills rows 76 to 79. The right bar is
            // worked out likewise.
            fill(square.left(), square.bottom() + 1 - bar, cell_, bar);
        }
        if (look.BarLeft) {
            fill(square.left(), square.top(), bar, cell_);
        }
        if (look.BarRight) {
            fill(square.right() + 1 - bar, square.top(), bar, cell_);
        }
    }

    const puzzle::TCrosswordSession& session_;
    const int& cell_;
    std::map<std::pair<int, int>, puzzle::TCellLook> looks_;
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
    // The scroll area takes ownership of the grid here, which is why it was made without a parent.
    scrollArea_->setWidget(grid_);

    // One button for each square where words start, its entries across first.
    for (const puzzle::TPuzzleEntry& entry : session.Crossword().Entries()) {
        // An entry that starts where an earlier one did joins that button instead of getting its
        // own, which would cover the first.
        const auto same = std::find_if(buttons_.begin(), buttons_.end(), [&](const TButton& b) {
            return b.row == entry.FirstRow && b.column == entry.FirstColumn;
        });
        if (same != buttons_.end()) {
            same->entries.push_back(entry.Number);
            continue;
        }
        auto* button = new toolkit::TFlatButton(QString::number(entry.ShownNumber), grid_);
        button->setObjectName(QString("EntryButton%1").arg(entry.ShownNumber));
        button->SetCaptionAlignment(Qt::AlignLeft | Qt::AlignTop);
        buttons_.push_back({button, entry.FirstRow, entry.FirstColumn, {entry.Number}});
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        TButton& place = buttons_[i];
        // Sorted by the value of Direction; equal ones keep the crossword's order. Choose and the
        // spoken name rely on the first element.
        std::stable_sort(place.entries.begin(), place.entries.end(), [&](int a, int b) {
            return session.Crossword().Entry(a).Direction < session.Crossword().Entry(b).Direction;
        });
        const puzzle::TPuzzleEntry& first = session.Crossword().Entry(place.entries.front());
        QString spoken = QString("Вопрос %1").arg(first.ShownNumber);
        if (place.entries.size() > 1) {
            spoken += " по горизонтали и по вертикали";
        }
        place.button->setAccessibleName(spoken);
        // The handler keeps an index, so buttons_ must not be reordered or shortened after this
        // loop.
        connect(place.button, &QToolButton::clicked, this, [this, i] { Choose(buttons_[i]); });
    }
    PlaceButtons();
}

void TGridBoard::Choose(const TButton& place) {
    // A second click on a square where two words start turns to the other one.
    const auto chosen =
        std::find(place.entries.begin(), place.entries.end(), session_.ChosenEntry());
    // For entries 3 and 7, the first click gives 3, a click while 3 is chosen gives 7, and one
    // while 7 is chosen gives 3 again. If the chosen entry starts elsewhere, the search finds
    // nothing and the first is taken. The end is tested before the iterator is advanced.
    const bool next = chosen != place.entries.end() && chosen + 1 != place.entries.end();
    emit entryChosen(next ? *(chosen + 1) : place.entries.front());
}

void TGridBoard::ShowRevealedLetters() {
    // Only schedules a repaint; paintEvent then reads the revealed cells from the session.
    grid_->update();
}

void TGridBoard::ShowChosenEntry() {
    grid_->update();
}

void TGridBoard::resizeEvent(QResizeEvent* event) {
    TBoard::resizeEvent(event);
    const QRect inner = rect().adjusted(2, 7, -2, -2);
    scrollArea_->setGeometry(inner);
    const puzzle::TCrossword& crossword = session_.Crossword();
    // The largest square that fits both ways: 640 x 470 with 20 columns and 15 rows gives 32 and
    // 31, so 31. The crossword needs at least one row and column, or this divides by zero.
    const int fit =
        std::min(inner.width() / crossword.ColumnCount(), inner.height() / crossword.RowCount());
    // Where the fit is below the smallest cell, the grid becomes larger than the area and is
    // scrolled.
    cell_ = std::clamp(fit, kSmallestCell, kLargestCell);
    // Must follow the new cell size, as the grid and its buttons are measured in it.
    PlaceButtons();
}

void TGridBoard::PlaceButtons() {
    const puzzle::TCrossword& crossword = session_.Crossword();
    grid_->resize(crossword.ColumnCount() * cell_, crossword.RowCount() * cell_);
    for (const TButton& place : buttons_) {
        // The button takes the whole square, so a click anywhere in it counts, not just on the
        // number.
        place.button->setGeometry((place.column - 1) * cell_, (place.row - 1) * cell_, cell_,
                                  cell_);
        toolkit::SetFont(place.button, NumberHeight(cell_), false, toolkit::colours::kNavy);
    }
}

} // namespace trainer
