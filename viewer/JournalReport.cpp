#include "viewer/JournalReport.h"

#include "viewer/AttemptTableModel.h"
#include "viewer/SelectionSummary.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>
#include <stdexcept>

namespace viewer {

std::unique_ptr<QTextDocument> BuildReport(const TAttemptTableModel& model,
                                           const std::vector<int>& rows, const QImage& chart) {
    std::vector<const reading::TJournalRow*> pointers;
    for (int row : rows) {
        pointers.push_back(&model.Row(row));
    }
    const TSelectionSummary summary = TSelectionSummary::Of(pointers);

    QString html;
    html += QStringLiteral("<h2>Журнал результатов кроссворда</h2><p>");
    for (const reading::TJournalSource& source : model.Journals().Sources) {
        html += QDir::toNativeSeparators(QString::fromStdString(source.Path)).toHtmlEscaped() +
                QStringLiteral("<br>");
    }
    html += QStringLiteral("</p><table cellpadding=\"4\"><tr><td valign=\"top\">");
    html += summary.Text().toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    for (std::size_t i = 0; i < 4; ++i) {
        html += QStringLiteral("<br>Оценка %1: %2").arg(i + 2).arg(summary.GradeCounts[i]);
    }
    html += QStringLiteral("</td><td><img src=\"chart:grades\"></td></tr></table><br>");

    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" "
                           "style=\"border-collapse: collapse; font-size: 8pt\"><thead><tr>");
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        html += QStringLiteral("<th>") + TAttemptTableModel::ColumnTitle(column).toHtmlEscaped() +
                QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead>");
    for (int row : rows) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            html += QStringLiteral("<td>") + model.CellText(row, column).toHtmlEscaped() +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    auto document = std::make_unique<QTextDocument>();
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart:grades")),
                          chart);
    document->setHtml(html);
    return document;
}

void PrintReport(QPrinter& printer, const TAttemptTableModel& model, const std::vector<int>& rows,
                 const QImage& chart) {
    printer.setPageOrientation(QPageLayout::Landscape);
    const std::unique_ptr<QTextDocument> document = BuildReport(model, rows, chart);
    document->print(&printer);
}

void WritePdf(const QString& path, const TAttemptTableModel& model, const std::vector<int>& rows,
              const QImage& chart) {
    {
        // QPrinter reports no failure of its own: try the file first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            throw std::runtime_error(QStringLiteral("Не удалось записать файл \"%1\". %2")
                                         .arg(QDir::toNativeSeparators(path), probe.errorString())
                                         .toStdString());
        }
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Журнал результатов кроссворда"));
    PrintReport(printer, model, rows, chart);
}

} // namespace viewer
