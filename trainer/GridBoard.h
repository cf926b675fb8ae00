#pragma once

#include "trainer/Board.h"

#include <vector>

class QScrollArea;
namespace puzzle {
class TCrosswordSession;
}
namespace toolkit {
class TFlatButton;
}

namespace trainer {

// The board of a crossword without a picture, drawn from its grid as printed crosswords are: a
// square for every lettered cell, circles, shades and bars where the crossword marks them, and
// the crossword's own number in the top-left corner of each word's first square. The number is
// a button over that square; where an across and a down word start in one square, a click
// chooses the across word, and a click while it is chosen the down word. The chosen word's
// squares are lit.
//
// Geometry: the squares are as large as fit the board's inner area (the group box less 2 px at
// the sides and bottom and 7 px at the top) for rows by columns squares, between kSmallestCell
// and kLargestCell pixels; the grid is centred in that area, and scrolls when even the smallest
// squares do not fit. Square (row, column), both counted from 1, lies at
// ((column - 1) * cell, (row - 1) * cell) from the grid's top-left corner.
class TGridBoard : public TBoard {
    Q_OBJECT
  public:
    static constexpr int kSmallestCell = 20;
    static constexpr int kLargestCell = 40;

    TGridBoard(const puzzle::TCrosswordSession& session, QWidget* parent);

    void ShowRevealedLetters() override;
    void ShowChosenEntry() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    class TGrid;
    struct TButton {
        toolkit::TFlatButton* button;
        int row, column;
        std::vector<int> entries; // across first
    };

    void PlaceButtons();
    void Choose(const TButton& place);

    const puzzle::TCrosswordSession& session_;
    QScrollArea* scrollArea_;
    TGrid* grid_;
    std::vector<TButton> buttons_;
    int cell_ = kLargestCell;
};

} // namespace trainer
