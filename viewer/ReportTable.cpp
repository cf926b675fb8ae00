/*
 * Turns a report into one HTML text and has a QTextDocument lay it out and paint it on the
 * printer. The title, the note, the headers and the cell texts are escaped on the way in, so signs
 * such as "<" print as themselves.
 */
#include "viewer/ReportTable.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace viewer {

void PrintReportTable(QPrinter& printer, const TReportTable& table) {
    // Set before the page layout is read below: the printable area is that of the turned page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QString html = QStringLiteral("<h2>%1</h2>").arg(table.Title.toHtmlEscaped());
    if (!table.Note.isEmpty()) {
        html += QStringLiteral("<p>%1</p>").arg(table.Note.toHtmlEscaped());
    }
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "width=\"100%\"><thead><tr>");
    for (const QString& header : table.Headers) {
        html += QStringLiteral("<th>%1</th>").arg(header.toHtmlEscaped());
    }
    html += QStringLiteral("</tr></thead>");
    for (const std::vector<TReportCell>& row : table.Rows) {
        html += QStringLiteral("<tr>");
        for (const TReportCell& cell : row) {
            // Both values go in by one call of arg, so a cell text that itself holds "%1" or "%2"
            // is left as it is.
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(cell.Centred  ? QStringLiteral(" align=\"center\"")
                             : cell.Number ? QStringLiteral(" align=\"right\"")
                                           : QString(),
                             cell.Text.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // Laid out in points on the printable area, as the journal's report is.
    QTextDocument document;
    document.setDefaultFont(QFont(document.defaultFont().family(), 9));
    document.setHtml(html);
    document.setPageSize(printer.pageLayout().paintRect(QPageLayout::Point).size());
    document.print(&printer);
}

} // namespace viewer
