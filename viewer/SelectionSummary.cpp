#include "viewer/SelectionSummary.h"

#include <QLocale>

namespace viewer {

TSelectionSummary TSelectionSummary::Of(const reading::TJournalSet& journals,
                                        const std::vector<int>& rows) {
    TSelectionSummary summary;
    for (int index : rows) {
        const reading::TJournalRow* row = &journals.Row(static_cast<std::size_t>(index));
        if (row->Kind != reading::TRowKind::Attempt) {
            continue;
        }
        ++summary.Attempts;
        if (!row->Finished) {
            continue;
        }
        ++summary.Finished;
        if (row->Grade >= 2 && row->Grade <= 5) {
            ++summary.Graded;
            ++summary.GradeCounts[static_cast<std::size_t>(row->Grade - 2)];
        }
    }
    return summary;
}

QString TSelectionSummary::AverageText() const {
    if (Graded == 0) {
        return QStringLiteral("—");
    }
    long sum = 0;
    for (std::size_t i = 0; i < GradeCounts.size(); ++i) {
        sum += static_cast<long>(GradeCounts[i]) * static_cast<long>(i + 2);
    }
    return QLocale(QLocale::Russian).toString(static_cast<double>(sum) / Graded, 'f', 2);
}

QString TSelectionSummary::Text() const {
    return QStringLiteral("Попыток: %1\nЗавершено: %2\nСредняя оценка: %3")
        .arg(Attempts)
        .arg(Finished)
        .arg(AverageText());
}

} // namespace viewer
