#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

class QPrinter;
class QTextDocument;

// The selection on paper, as a teacher hands it in: a header with the files, the filter in
// force and the date; the summary with the chart of grades, within the page; the table, its
// column titles repeated on every page. A4 landscape, for the table's thirteen columns.
namespace viewer {

class TAttemptTableModel;

// `filter` says in words which attempts the rows are; empty for all of them. The document is
// laid out for a page of `pageWidth` points.
std::unique_ptr<QTextDocument> BuildReport(const TAttemptTableModel& model,
                                           const std::vector<int>& rows, const QImage& chart,
                                           const QString& filter, double pageWidth);

// Prints on a printer already set up (the print dialog), landscape.
void PrintReport(QPrinter& printer, const TAttemptTableModel& model, const std::vector<int>& rows,
                 const QImage& chart, const QString& filter = QString());

// The same as a PDF file. Failures raise std::runtime_error with a message for the teacher.
void WritePdf(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
              const QImage& chart, const QString& filter = QString());

} // namespace viewer
