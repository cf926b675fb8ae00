#pragma once

#include "reading/QuestionStatistics.h"
#include "viewer/ReportTable.h"

namespace viewer {

// The question statistics as a report: per crossword, each question hardest first with its
// clue, the attempts that tell it, how many got it right, the share of right answers and the
// wrong tries per attempt.
TReportTable QuestionReport(const reading::TQuestionStatistics& statistics,
                            const QString& filterText);

} // namespace viewer
