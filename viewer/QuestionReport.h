#pragma once

#include "reading/QuestionStatistics.h"
#include "viewer/ReportTable.h"

namespace viewer {

// The question statistics as a report: per crossword, each question hardest first with its
// clue, the attempts that tell it, how many got it right, the share of right answers and the
// wrong tries per attempt.
TReportTable QuestionReport(const reading::TQuestionStatistics& statistics,
                            const QString& filterText);

// The report of these rows of the journals, with the clues of the crossword files found beside
// the journals and of `crosswordFiles` (UTF-8 paths); a file that is no crossword raises
// puzzle::TCrosswordFileError.
TReportTable QuestionReportOf(const reading::TJournalSet& journals, const std::vector<int>& rows,
                              const std::vector<std::string>& crosswordFiles,
                              const QString& filterText);

} // namespace viewer
