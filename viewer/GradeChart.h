#pragma once

#include <QWidget>
#include <array>
#include <memory>

// A bar chart of how many attempts got each grade from 2 to 5. Drawn by Qt Charts where the
// build has it, otherwise painted directly in the same colours and layout.
class TGradeChart : public QWidget {
    Q_OBJECT
  public:
    explicit TGradeChart(QWidget* parent = nullptr);
    ~TGradeChart() override;

    void SetCounts(const std::array<int, 4>& counts);
    std::array<int, 4> Counts() const { return counts_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct TParts;
    std::unique_ptr<TParts> parts_;
    std::array<int, 4> counts_{};
};
