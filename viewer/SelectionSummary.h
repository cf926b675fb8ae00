#pragma once

#include "reading/JournalLoader.h"

#include <QString>
#include <array>
#include <vector>

namespace viewer {

// What the teacher sees beside the table: the attempts of the current selection, how many were
// finished, their average grade and how many got each grade from 2 to 5.
struct TSelectionSummary {
    int Attempts = 0;
    int Finished = 0;
    int Graded = 0;
    std::array<int, 4> GradeCounts{}; // grades 2, 3, 4, 5

    // The rows of the set with these indexes, each named once (a selection).
    static TSelectionSummary Of(const reading::TJournalSet& journals, const std::vector<int>& rows);

    // The average over graded attempts, with a decimal comma; "—" when none is graded.
    QString AverageText() const;
    // Three lines: attempts, finished, average grade.
    QString Text() const;
};

} // namespace viewer
