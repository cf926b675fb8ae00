#pragma once

#include "ui/Board.h"

#include <vector>

class QScrollArea;
namespace puzzle {
class TCrosswordSession;
}
namespace toolkit {
class TFlatButton;
}

namespace ui {

// The board of a crossword without a picture, drawn from its grid: a square for every lettered
// cell and a number button in the square just before each entry's first letter (left of an
// across word, above a down word), so the grid has a margin of one square at the top and left.
// Where an across and a down entry share that square, the across button takes its right half
// and the down button its left half.
//
// Geometry: the squares are as large as fit the board's inner area (the group box less 2 px at
// the sides and bottom and 7 px at the top) for rows + 1 by columns + 1 squares, between
// kSmallestCell and kLargestCell pixels; the grid is centred in that area, and scrolls when even
// the smallest squares do not fit. Square (row, column), both counted from 1, lies at
// (column * cell, row * cell) from the grid's top-left corner.
class TGridBoard : public TBoard {
    Q_OBJECT
  public:
    static constexpr int kSmallestCell = 20;
    static constexpr int kLargestCell = 40;

    TGridBoard(const puzzle::TCrosswordSession& session, QWidget* parent);

    void ShowRevealedLetters() override;
    // The size of a square in pixels, as the board is now.
    int CellSize() const { return cell_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class TGrid;
    struct TButton {
        toolkit::TFlatButton* button;
        int row, column; // the marker square
        enum class THalf { Whole, Left, Right } half;
    };

    void PlaceButtons();

    const puzzle::TCrosswordSession& session_;
    QScrollArea* scrollArea_;
    TGrid* grid_;
    std::vector<TButton> buttons_;
    int cell_ = kLargestCell;
};

} // namespace ui
