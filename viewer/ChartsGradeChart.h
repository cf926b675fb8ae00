#pragma once

#include "viewer/GradeChart.h"

#include "toolkit/QtCompat.h"

#include <QBarSet>
#include <QValueAxis>

namespace viewer {

// The chart of grades drawn by Qt Charts.
class TChartsGradeChart : public TGradeChart {
    Q_OBJECT
  public:
    explicit TChartsGradeChart(QWidget* parent = nullptr);

  protected:
    void ShowCounts() override;

  private:
    QBarSet* bars_ = nullptr;
    QValueAxis* countAxis_ = nullptr;
};

} // namespace viewer
