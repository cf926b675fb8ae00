/*
 * Builds the selected attempts into an HTML report held by a QTextDocument and prints it on a
 * paged device. RenderReport turns the device to landscape, measures its printable area, has
 * BuildReport make the document for that width, and prints it page by page. PrintReport gives it a
 * printer that is already set up; WritePdf gives it a PDF printer aimed at a temporary file and
 * then puts the checked bytes in place of the target. Names, cell texts, the summary and the
 * filter are HTML-escaped before they join the markup.
 */
#include "viewer/JournalReport.h"

#include "viewer/AttemptTableModel.h"
#include "viewer/JournalWindow.h"
#include "viewer/SelectionSummary.h"

#include "platform/FileService.h"
#include "toolkit/SystemPaths.h"
#include "toolkit/WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>
#include <stdexcept>

namespace viewer {

namespace {

// Each journal by its name, its folder beside it; a whole classroom's folder is summed up.
QString JournalList(const std::vector<reading::TJournalSource>& sources) {
    constexpr std::size_t kListedFiles = 12;
    QStringList files;
    for (std::size_t i = 0; i < sources.size() && i < kListedFiles; ++i) {
        const QFileInfo file(toolkit::ScreenPath(sources[i].Path));
        // Both values go into one arg() call, which fills the places in a single pass: a file name
        // that holds "%2" stays text.
        files << QStringLiteral("%1 (%2)").arg(
            file.fileName().toHtmlEscaped(), QDir::toNativeSeparators(file.path()).toHtmlEscaped());
    }
    // With 15 sources the first 12 are named and the last entry counts the other 3; exactly 12
    // sources get no such entry.
    if (sources.size() > kListedFiles) {
        files << QStringLiteral("и ещё %1").arg(sources.size() - kListedFiles);
    }
    return files.join(QStringLiteral("; "));
}

// The rows as the table shows them.
QString RowsTable(const TAttemptTableModel& model, const std::vector<int>& rows) {
    QString html;
    // The titles stand in a thead because the text layout repeats such rows wherever the table
    // goes on to a new page.
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                           "style=\"border-collapse: collapse; font-size: 7pt\"><thead><tr>");
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        html += QStringLiteral("<th>") + TAttemptTableModel::ColumnTitle(column).toHtmlEscaped() +
                QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead>");
    // `rows` are row numbers of the table model, not of the sorted view, and are printed in the
    // order of the vector.
    for (int row : rows) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            html += QStringLiteral("<td>") + model.CellText(row, column).toHtmlEscaped() +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

} // namespace

std::unique_ptr<QTextDocument> BuildReport(const TAttemptTableModel& model,
                                           const std::vector<int>& rows, const QImage& chart,
                                           const QString& filter, double pageWidth) {
    const TSelectionSummary summary = TSelectionSummary::Of(model.Journals(), rows);

    QString html = QStringLiteral("<h2>Журнал результатов кроссворда</h2>");
    // One arg() call again, since paths and the filter text may hold a percent sign and a digit of
    // their own.
    html += QStringLiteral("<p><b>Журналы:</b> %1<br><b>Отбор:</b> %2<br><b>Напечатано:</b> %3</p>")
                .arg(JournalList(model.Journals().Sources),
                     filter.isEmpty() ? QStringLiteral("все попытки") : filter.toHtmlEscaped(),
                     QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")));

    // The summary beside the chart; the chart a third of the page wide, its height in proportion.
    const int chartWidth = static_cast<int>(pageWidth / 3);
    // For a page of 780 points the chart is 260 wide, and a 600 by 300 image becomes 260 * 300 /
    // 600 = 130 high. An empty image has width 0; half the chart's width is taken then, which
    // keeps clear of a division by zero.
    const int chartHeight =
        chart.width() > 0 ? chartWidth * chart.height() / chart.width() : chartWidth / 2;
    html += QStringLiteral("<table cellpadding=\"4\"><tr><td valign=\"top\" width=\"%1\">")
                .arg(static_cast<int>(pageWidth / 4));
    // Escaped first, line breaks second: the other way round the br tags themselves would be
    // escaped and printed as text.
    html += summary.Text().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    // The counts start at grade 2: index 0 is grade 2, index 3 is grade 5.
    for (std::size_t i = 0; i < 4; ++i) {
        html += QStringLiteral("<br>Оценка %1: %2").arg(i + 2).arg(summary.GradeCounts[i]);
    }
    html += QStringLiteral("</td><td><img src=\"chart:grades\" width=\"%1\" height=\"%2\"></td>"
                           "</tr></table><br>")
                .arg(chartWidth)
                .arg(chartHeight);

    html += RowsTable(model, rows);

    auto document = std::make_unique<QTextDocument>();
    // Applies to text without a size of its own; the table of rows sets 7 points in its style.
    QFont font = document->defaultFont();
    font.setPointSizeF(9);
    document->setDefaultFont(font);
    // The name must equal the src of the img tag above, by which the document finds the picture.
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart:grades")),
                          chart);
    document->setHtml(html);
    return document;
}

namespace {

// Lays the report out on the device's pages, landscape.
void RenderReport(QPagedPaintDevice& device, const TAttemptTableModel& model,
                  const std::vector<int>& rows, const QImage& chart, const QString& filter) {
    // Has to come before the page is measured: turning the page swaps its sides, and a width read
    // earlier would be that of a portrait page.
    device.setPageOrientation(QPageLayout::Landscape);
    // Laid out in points on the page's printable area: print() then scales points to the
    // device's resolution, so that a 9-point text is 9 points on paper.
    const QSizeF page = device.pageLayout().paintRect(QPageLayout::Point).size();
    const std::unique_ptr<QTextDocument> document =
        BuildReport(model, rows, chart, filter, page.width());
    // A document that has a page height is printed with its own page breaks; without one print()
    // would lay out a copy with margins of its own.
    document->setPageSize(page);
    document->print(&device);
}

} // namespace

void PrintReport(QPrinter& printer, const TAttemptTableModel& model, const std::vector<int>& rows,
                 const QImage& chart, const QString& filter) {
    RenderReport(printer, model, rows, chart, filter);
}

void WritePdf(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
              const QImage& chart, const QString& filter) {
    // Printed into a temporary file, which then replaces the file whole: a failure leaves an
    // earlier file as it was, and is told. The printer reports no failure of its own, so the
    // result is checked for a whole PDF.
    QTemporaryFile temporary(QDir::temp().filePath(QStringLiteral("vitamin-journal-XXXXXX.pdf")));
    if (!temporary.open()) {
        throw std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(path), temporary.errorString())
                                     .toStdString());
    }
    // Closing keeps the file on disk under its unique name for the printer to write to; it is
    // removed when `temporary` is destroyed, after the bytes are read back.
    temporary.close();
    {
        // Declared before the printer, so it is released after the printer is destroyed. The block
        // ends before the file is read, when the printer has let go of it.
        const platform::TFileSizeSignalHeld held;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary.fileName());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setDocName(QStringLiteral("Журнал результатов кроссворда"));
        RenderReport(printer, model, rows, chart, filter);
    }
    QFile printed(temporary.fileName());
    // A file that can't be opened gives empty bytes, which fail the check below like a broken PDF.
    const QByteArray pdf = printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
    QString failure;
    // A PDF cut short lacks the closing %%EOF; trimming allows for a line end after it. In that
    // case `path` is not touched at all.
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) {
        failure = QStringLiteral("PDF не записан целиком (нет места во временной папке?)");
    } else {
        failure = toolkit::ReplaceFileWhole(path, pdf);
    }
    // An empty text means success, both for the check and for ReplaceFileWhole, so the two kinds
    // of failure share one exception.
    if (!failure.isEmpty()) {
        throw std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\": %2.")
                                     .arg(QDir::toNativeSeparators(path), failure)
                                     .toStdString());
    }
}

} // namespace viewer
