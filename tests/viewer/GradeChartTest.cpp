// The painted chart of grades (the Windows program's, where Qt Charts is missing), drawn offscreen
// and measured in its pixels: one bar per grade present, left to right, heights in proportion.
#include "viewer/PaintedGradeChart.h"

#include <QImage>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Heights of the navy bars, left to right: each run of columns holding bar pixels is one bar.
std::vector<int> BarHeights(const QImage& image) {
    const QRgb navy = qRgb(0, 0, 128);
    std::vector<int> heights;
    bool inBar = false;
    for (int x = 0; x < image.width(); ++x) {
        int height = 0;
        for (int y = 0; y < image.height(); ++y) {
            height += image.pixel(x, y) == navy ? 1 : 0;
        }
        if (height > 0 && !inBar) {
            heights.push_back(height);
        } else if (height > 0) {
            heights.back() = std::max(heights.back(), height);
        }
        inBar = height > 0;
    }
    return heights;
}

TEST(PaintedGradeChart, DrawsOneBarPerGradeInProportion) {
    struct Case {
        std::array<int, 4> counts;
        std::vector<int> relative; // the bars present, in the proportion expected
    };
    const Case cases[] = {
        {{1, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 5, 0, 10}, {1, 2}},
        {{7, 0, 0, 0}, {1}},
        {{0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        viewer::TPaintedGradeChart chart;
        chart.resize(420, 260);
        chart.SetCounts(c.counts);
        EXPECT_EQ(chart.Counts(), c.counts);
        const std::vector<int> heights =
            BarHeights(chart.grab().toImage().convertToFormat(QImage::Format_RGB32));
        ASSERT_EQ(heights.size(), c.relative.size()) << c.counts[0] << c.counts[3];
        for (std::size_t i = 0; i < heights.size(); ++i) {
            // Each bar's height over its share: the same unit for all, to a pixel of rounding.
            const double unit = static_cast<double>(heights[0]) / c.relative[0];
            EXPECT_NEAR(heights[i], unit * c.relative[i], 1.5) << i;
            EXPECT_GT(heights[i], 20);
        }
    }
}

TEST(PaintedGradeChart, TheHighestBarStaysBelowTheTitleAndAboveTheGradeLabels) {
    viewer::TPaintedGradeChart chart;
    chart.resize(420, 260);
    chart.SetCounts({0, 0, 0, 1000});
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::vector<int> heights = BarHeights(image);
    ASSERT_EQ(heights.size(), 1u);
    // Room above the bar for the title and below it for the grades and the axis title.
    EXPECT_LT(heights[0], image.height() - 3 * chart.fontMetrics().height());
    EXPECT_GT(heights[0], image.height() / 2);
}

} // namespace

#ifdef VIEWER_HAS_QT_CHARTS
#include "viewer/ChartsGradeChart.h"

#include <QApplication>
#include <QChartView>
#include <QGraphicsScene>

namespace {

// The count axis keeps a few ticks whatever the counts: a hundred thousand attempts once made a
// tick item per attempt, and the window froze for minutes.
TEST(ChartsGradeChart, AxisTicksStayFewForAnyNumberOfAttempts) {
    viewer::TChartsGradeChart chart;
    chart.resize(400, 300);
    chart.show();
    for (const std::array<int, 4>& counts :
         {std::array<int, 4>{1, 2, 3, 1}, std::array<int, 4>{100000, 20000, 3, 0},
          std::array<int, 4>{0, 5, 0, 0}, std::array<int, 4>{250000, 0, 0, 1}}) {
        chart.SetCounts(counts);
        QApplication::processEvents();
        const auto* view = chart.findChild<QChartView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_LT(view->scene()->items().size(), 300) << counts[0];
    }
}

} // namespace
#endif
