#include "viewer/SelectionSummary.h"

#include <QLocale>

TSelectionSummary TSelectionSummary::Of(const std::vector<const reading::TJournalRow*>& rows) {
    TSelectionSummary summary;
    for (const reading::TJournalRow* row : rows) {
        if (row->kind != reading::TRowKind::Attempt) {
            continue;
        }
        ++summary.attempts;
        if (!row->finished) {
            continue;
        }
        ++summary.finished;
        if (row->grade >= 2 && row->grade <= 5) {
            ++summary.graded;
            ++summary.gradeCounts[static_cast<std::size_t>(row->grade - 2)];
        }
    }
    return summary;
}

QString TSelectionSummary::AverageText() const {
    if (graded == 0) {
        return QStringLiteral("—");
    }
    long sum = 0;
    for (std::size_t i = 0; i < gradeCounts.size(); ++i) {
        sum += static_cast<long>(gradeCounts[i]) * static_cast<long>(i + 2);
    }
    return QLocale(QLocale::Russian).toString(static_cast<double>(sum) / graded, 'f', 2);
}

QString TSelectionSummary::Text() const {
    return QStringLiteral("Попыток: %1\nЗавершено: %2\nСредняя оценка: %3")
        .arg(attempts)
        .arg(finished)
        .arg(AverageText());
}
