/*
 * Lays out one grade sheet twice with the same filter text, in the Screen form and in the File
 * form, and hands both tables to the base dialog.
 */
#include "viewer/GradeSheetDialog.h"

#include "viewer/JournalExport.h"

#include <QTableWidget>

namespace viewer {

TGradeSheetDialog::TGradeSheetDialog(const reading::TGradeSheet& sheet, const QString& filterText,
                                     QWidget* parent)
    : TReportDialog(GradeSheetReport(sheet, filterText, TGradeSheetForm::Screen),
                    QStringLiteral("Ведомость"), parent,
                    GradeSheetReport(sheet, filterText, TGradeSheetForm::File)) {
    View()->setObjectName(QStringLiteral("gradeSheet"));
}

} // namespace viewer
