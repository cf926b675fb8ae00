#pragma once

#include "reading/GradeSheet.h"

#include <QDialog>

class QPrinter;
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
    ~TGradeSheetDialog() override;

    // Writes the sheet (".xlsx" or ".csv"); failures raise std::runtime_error.
    void Save(const QString& path) const;
    // Prints the sheet: A4 landscape, the header on every page.
    void Print(QPrinter& printer) const;

  private:
    void SaveDialog();
    void PrintDialog();

    reading::TGradeSheet sheet_;
    QString filterText_;
};

} // namespace viewer
