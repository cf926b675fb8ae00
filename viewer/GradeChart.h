#pragma once

#include <QWidget>
#include <array>

namespace viewer {

// A bar chart of how many attempts got each grade from 2 to 5. Drawn by Qt Charts where the
// build has it (TChartsGradeChart), otherwise painted directly in the same colours and layout
// (TPaintedGradeChart).
class TGradeChart : public QWidget {
    Q_OBJECT
  public:
    void SetCounts(const std::array<int, 4>& counts);
    std::array<int, 4> Counts() const { return counts_; }

  protected:
    explicit TGradeChart(QWidget* parent);
    virtual void ShowCounts() = 0;

    // Whole numbers on the count axis, with room above the highest bar.
    struct TScale {
        int Step = 1;
        int Top = 1;
    };
    TScale Scale() const;

  private:
    std::array<int, 4> counts_{};
};

// The chart this build draws, owned by its parent.
TGradeChart* CreateGradeChart(QWidget* parent);

} // namespace viewer
