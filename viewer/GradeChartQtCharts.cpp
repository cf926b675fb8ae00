/*
 * Draws the four grade counts as bars with Qt Charts. The constructor builds the view, one bar set
 * and both axes once; after that SetCounts() replaces the bar values and rescales the count axis,
 * without rebuilding anything.
 */
#include "viewer/GradeChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

// Plain pointers to what changes after construction. The chart owns the axis and, through the
// series, the bar set, so nothing here is deleted by hand.
struct TGradeChart::TParts {
    QBarSet* bars = nullptr;
    QValueAxis* countAxis = nullptr;
};

TGradeChart::TGradeChart(QWidget* parent) : QWidget(parent), parts_(std::make_unique<TParts>()) {
    setObjectName(QStringLiteral("gradeChart"));
    // The chart is handed over at construction: a chart view made without one makes its own,
    // which setChart() would later abandon.
    auto* view = new QChartView(new QChart, this);
    QChart* chart = view->chart();
    chart->setTitle(QStringLiteral("Оценки"));
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));

    // The set gets its four values now because replace() in SetCounts() changes existing values
    // and adds none.
    parts_->bars = new QBarSet(QStringLiteral("Попыток"));
    parts_->bars->setColor(QColor(0, 0, 128));
    *parts_->bars << 0 << 0 << 0 << 0;
    auto* series = new QBarSeries;
    series->append(parts_->bars);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    parts_->bars->setLabelColor(Qt::white);
    chart->addSeries(series);

    auto* gradeAxis = new QBarCategoryAxis;
    gradeAxis->append(
        {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    gradeAxis->setTitleText(QStringLiteral("Оценка"));
    // An axis must belong to the chart before a series can be attached to it, and so must the
    // series, hence addSeries() above.
    chart->addAxis(gradeAxis, Qt::AlignBottom);
    series->attachAxis(gradeAxis);

    parts_->countAxis = new QValueAxis;
    parts_->countAxis->setLabelFormat(QStringLiteral("%d"));
    parts_->countAxis->setTitleText(QStringLiteral("Попыток"));
    chart->addAxis(parts_->countAxis, Qt::AlignLeft);
    series->attachAxis(parts_->countAxis);

    view->setRenderHint(QPainter::Antialiasing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setMinimumSize(360, 200);
    // Comes last, as it uses both the bars and the count axis.
    SetCounts({0, 0, 0, 0});
}

// Defined here, where TParts is complete, because the unique_ptr has to delete it.
TGradeChart::~TGradeChart() = default;

void TGradeChart::SetCounts(const std::array<int, 4>& counts) {
    counts_ = counts;
    for (int i = 0; i < 4; ++i) {
        parts_->bars->replace(i, counts[static_cast<std::size_t>(i)]);
    }
    // Whole numbers on the axis, with room above the highest bar.
    const int highest = std::max(1, *std::max_element(counts.begin(), counts.end()));
    // A fifth of the highest bar, rounded up: 23 gives step 5 and top (4 + 1) * 5 = 25.
    const int step = (highest + 4) / 5;
    const int top = (highest / step + 1) * step;
    parts_->countAxis->setRange(0, top);
    parts_->countAxis->setTickType(QValueAxis::TicksDynamic);
    parts_->countAxis->setTickAnchor(0);
    parts_->countAxis->setTickInterval(step);
}

void TGradeChart::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
}
