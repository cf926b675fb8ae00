/*
 * Counts the attempts among chosen rows and makes the text of the summary from the counts. Of
 * passes the chosen rows through Count, directly for a short list and by way of marks for a long
 * one; Text and AverageText only read the result.
 */
#include "viewer/SelectionSummary.h"

#include <QLocale>

namespace viewer {

namespace {

void Count(const reading::TJournalRow& row, TSelectionSummary& summary) {
    if (row.Kind != reading::TRowKind::Attempt) {
        return;
    }
    ++summary.Attempts;
    // The counts are nested: graded attempts are among the finished, and those among all attempts.
    if (!row.Finished) {
        return;
    }
    ++summary.Finished;
    // A finished attempt with another grade stays out of the average; the check also keeps the
    // index within the four counters.
    if (row.Grade >= 2 && row.Grade <= 5) {
        ++summary.Graded;
        ++summary.GradeCounts[static_cast<std::size_t>(row.Grade - 2)];
    }
}

} // namespace

TSelectionSummary TSelectionSummary::Of(const reading::TJournalSet& journals,
                                        const std::vector<int>& rows) {
    TSelectionSummary summary;
    // The order does not change the sums: many rows are marked, then counted in the journals'
    // order, which reads their memory straight through instead of jumping about it.
    constexpr std::size_t kMarkedFrom = 1 << 16;
    if (rows.size() < kMarkedFrom) {
        for (int index : rows) {
            Count(journals.Row(static_cast<std::size_t>(index)), summary);
        }
        return summary;
    }
    // One mark per row of the set. A repeated index would count once here but twice above, hence
    // the rule that each is named once.
    std::vector<char> chosen(journals.RowCount());
    for (int index : rows) {
        chosen[static_cast<std::size_t>(index)] = 1;
    }
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (chosen[i] != 0) {
            Count(journals.Row(i), summary);
        }
    }
    return summary;
}

QString TSelectionSummary::AverageText() const {
    if (Graded == 0) {
        return QStringLiteral("—");
    }
    // Counts of 1, 0, 2, 1 give 2 + 0 + 8 + 5 = 15, and 15 / 4 is shown as "3,75".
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
