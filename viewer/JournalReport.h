#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;

// The selection on paper: a title, the files it comes from, the summary with the chart of
// grades, and the table.
namespace viewer {
class TAttemptTableModel;

std::unique_ptr<QTextDocument> BuildReport(const TAttemptTableModel& model,
                                           const std::vector<int>& rows, const QImage& chart);

// Prints on a printer already set up (the print dialog), landscape.
void PrintReport(QPrinter& printer, const TAttemptTableModel& model, const std::vector<int>& rows,
                 const QImage& chart);

// The same as a PDF file. Failures raise std::runtime_error with a message for the teacher.
void WritePdf(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
              const QImage& chart);

} // namespace viewer
