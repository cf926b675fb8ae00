#pragma once

#include "reading/GradeSheet.h"

#include <QDialog>

class QTableWidget;

namespace viewer {

// The grade sheet of the teacher's selection: students down, crosswords across, each cell the
// best and the last grade and the number of attempts, the mean of the best grades at the end;
// saved to Excel or CSV from here.
class TGradeSheetDialog : public QDialog {
    Q_OBJECT
  public:
    TGradeSheetDialog(reading::TGradeSheet sheet, const QString& filterText,
                      QWidget* parent = nullptr);

    // Writes the sheet (".xlsx" or ".csv"); failures raise std::runtime_error.
    void Save(const QString& path) const;

  private:
    void SaveDialog();

    reading::TGradeSheet sheet_;
};

} // namespace viewer
