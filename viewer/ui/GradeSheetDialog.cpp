/*
 * Builds the report twice from the same sheet and filter text, in the screen form and in the file
 * form, and hands both to the base dialog.
 */
#include "viewer/ui/GradeSheetDialog.h"

#include "viewer/ui/JournalExport.h"

#include <QTableWidget>

namespace viewer {

TGradeSheetDialog::TGradeSheetDialog(const viewer::TGradeSheet& sheet, const QString& filterText,
                                     QWidget* parent)
    : TReportDialog(GradeSheetReport(sheet, filterText, TGradeSheetForm::Screen),
                    QStringLiteral("Ведомость"), parent,
                    GradeSheetReport(sheet, filterText, TGradeSheetForm::File)) {
    View()->setObjectName(QStringLiteral("gradeSheet"));
}

} // namespace viewer
