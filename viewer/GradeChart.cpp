#include "viewer/GradeChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

// The chart is handed over at construction: a chart view made without one makes its own, which
// setChart() would later abandon.
TGradeChart::TGradeChart(QWidget* parent) : QChartView(new QChart, parent) {
    setObjectName(QStringLiteral("gradeChart"));
    QChart* chart = this->chart();
    chart->setTitle(QStringLiteral("Оценки"));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));

    bars_ = new QBarSet(QStringLiteral("Попыток"));
    bars_->setColor(QColor(0, 0, 128));
    *bars_ << 0 << 0 << 0 << 0;
    auto* series = new QBarSeries;
    series->append(bars_);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    bars_->setLabelColor(Qt::white);
    chart->addSeries(series);

    auto* gradeAxis = new QBarCategoryAxis;
    gradeAxis->append(
        {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    gradeAxis->setTitleText(QStringLiteral("Оценка"));
    chart->addAxis(gradeAxis, Qt::AlignBottom);
    series->attachAxis(gradeAxis);

    countAxis_ = new QValueAxis;
    countAxis_->setLabelFormat(QStringLiteral("%d"));
    countAxis_->setTitleText(QStringLiteral("Попыток"));
    chart->addAxis(countAxis_, Qt::AlignLeft);
    series->attachAxis(countAxis_);

    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(360, 200);
    SetCounts({0, 0, 0, 0});
}

void TGradeChart::SetCounts(const std::array<int, 4>& counts) {
    for (int i = 0; i < 4; ++i) {
        bars_->replace(i, counts[static_cast<std::size_t>(i)]);
    }
    // Whole numbers on the axis, with room above the highest bar for its label.
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    const int step = (highest + 4) / 5;
    const int top = (highest / step + 1) * step;
    countAxis_->setRange(0, top);
    countAxis_->setTickType(QValueAxis::TicksDynamic);
    countAxis_->setTickAnchor(0);
    countAxis_->setTickInterval(step);
}

std::array<int, 4> TGradeChart::Counts() const {
    std::array<int, 4> counts{};
    for (int i = 0; i < 4; ++i) {
        counts[static_cast<std::size_t>(i)] = static_cast<int>(bars_->at(i));
    }
    return counts;
}
