#pragma once

#include "reading/GradeSheet.h"
#include "viewer/ReportDialog.h"

namespace viewer {

// The grade sheet of the teacher's selection: students down, crosswords across, each cell the
// best and the last grade and the number of attempts, the mean of the best grades at the end;
// saved to Excel or CSV (three columns of numbers per crossword) and printed from here.
class TGradeSheetDialog : public TReportDialog {
    Q_OBJECT
  public:
    TGradeSheetDialog(const reading::TGradeSheet& sheet, const QString& filterText,
                      QWidget* parent = nullptr);
};

} // namespace viewer
