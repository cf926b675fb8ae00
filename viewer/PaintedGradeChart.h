#pragma once

#include "viewer/GradeChart.h"

#include <array>
#include <functional>

class QPainter;
class QRect;

namespace viewer {

// The chart of grades painted with QPainter, for builds without Qt Charts (the static Windows
// program): the same title, bars, labels and axes.
class TPaintedGradeChart : public TGradeChart {
    Q_OBJECT
  public:
    explicit TPaintedGradeChart(QWidget* parent = nullptr);

  protected:
    void ShowCounts() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void PaintBars(QPainter& painter, const QRect& area, const std::array<int, 4>& counts,
                   const std::function<int(double)>& yOf) const;
};

} // namespace viewer
