#include "viewer/ChartsGradeChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <algorithm>

namespace viewer {

TChartsGradeChart::TChartsGradeChart(QWidget* parent) : TGradeChart(parent) {
    // The chart is handed over at construction: a chart view made without one makes its own,
    // which setChart() would later abandon.
    auto* view = new QChartView(new QChart, this);
    QChart* chart = view->chart();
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

    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    ShowCounts();
}

void TChartsGradeChart::ShowCounts() {
    const std::array<int, 4> counts = Counts();
    for (int i = 0; i < 4; ++i) {
        bars_->replace(i, counts[static_cast<std::size_t>(i)]);
    }
    const TScale scale = Scale();
    // The axis lays out one tick item per interval at every change: a range set while the old
    // interval is small (or an interval while the old range is wide) makes a tick per attempt,
    // and a hundred thousand of them freeze the window. An interval as wide as both ranges in
    // between keeps every step to a tick or two.
    countAxis_->setTickType(QValueAxis::TicksDynamic);
    countAxis_->setTickAnchor(0);
    countAxis_->setTickInterval(std::max(countAxis_->max(), static_cast<double>(scale.Top)));
    countAxis_->setRange(0, scale.Top);
    countAxis_->setTickInterval(scale.Step);
}

} // namespace viewer
