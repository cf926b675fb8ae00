/*
 * Keeps the counts for whichever chart the build draws, and calls its ShowCounts() when they
 * change.
 */
#include "viewer/GradeChart.h"

#ifdef VIEWER_HAS_QT_CHARTS
#include "viewer/ChartsGradeChart.h"
#else
#include "viewer/PaintedGradeChart.h"
#endif

#include <algorithm>

namespace viewer {

TGradeChart::TGradeChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("gradeChart"));
    setMinimumSize(360, 200);
}

void TGradeChart::SetCounts(const std::array<int, 4>& counts) {
    if (counts == counts_) {
        return;
    }
    counts_ = counts;
    ShowCounts();
}

TGradeChart::TScale TGradeChart::Scale() const {
    const int highest = std::max(1, *std::max_element(counts_.begin(), counts_.end()));
    // At least 1, so step is never zero below. A highest bar of 12 gives step 3 and top (4 + 1) *
    // 3 = 15.
    const int step = (highest + 4) / 5;
    return {step, (highest / step + 1) * step};
}

TGradeChart* CreateGradeChart(QWidget* parent) {
#ifdef VIEWER_HAS_QT_CHARTS
    return new TChartsGradeChart(parent);
#else
    return new TPaintedGradeChart(parent);
#endif
}

} // namespace viewer
