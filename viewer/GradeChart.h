#pragma once

#include <QChartView>
#include <array>

class QBarSet;
class QValueAxis;

// A bar chart of how many attempts got each grade from 2 to 5.
class TGradeChart : public QChartView {
    Q_OBJECT
  public:
    explicit TGradeChart(QWidget* parent = nullptr);

    void SetCounts(const std::array<int, 4>& counts);
    std::array<int, 4> Counts() const;

  private:
    QBarSet* bars_;
    QValueAxis* countAxis_;
};
