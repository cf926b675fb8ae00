#pragma once

#include "maker/core/CrosswordDraft.h"

#include <QPoint>
#include <QWidget>
#include <vector>

namespace maker {

// The laid-out grid as the trainer shows it: white lettered squares with their numbers on a
// plain background; the letters as well, for the teacher to check.
class TGridView : public QWidget {
    Q_OBJECT

  public:
    explicit TGridView(QWidget* parent = nullptr);

    void SetDraft(const TCrosswordDraft* draft);
    // Squares drawn highlighted: the word chosen to be moved.
    void SetHighlight(std::vector<QPoint> cells);
    QSize sizeHint() const override;

    // The square at a point of the widget (x = column, y = row), or (-1, -1).
    QPoint CellAt(const QPoint& position) const;
    // The centre of a square in the widget.
    QPoint CellCentre(int row, int column) const;

  signals:
    void CellClicked(int row, int column);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    struct TGeometry {
        int cell = 0;
        int left = 0;
        int top = 0;
    };
    TGeometry Geometry() const;

    const TCrosswordDraft* draft_ = nullptr;
    std::vector<QPoint> highlight_;
};

} // namespace maker
