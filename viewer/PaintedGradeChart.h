#pragma once

#include "viewer/GradeChart.h"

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
};

} // namespace viewer
