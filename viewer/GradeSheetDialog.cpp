#include "viewer/GradeSheetDialog.h"

#include "platform/CodePage.h"
#include "toolkit/HandlerGuard.h"
#include "viewer/JournalExport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace viewer {

namespace {

QString FromWindows1251(const std::string& text) {
    return QString::fromStdString(platform::Windows1251ToUtf8(text));
}

} // namespace

TGradeSheetDialog::TGradeSheetDialog(reading::TGradeSheet sheet, const QString& filterText,
                                     QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet)), filterText_(filterText) {
    setWindowTitle(QStringLiteral("Ведомость оценок"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Лучшая / последняя оценка (попыток)%1")
                       .arg(filterText.isEmpty() ? QString() : QStringLiteral("; ") + filterText)));

    const int columns = static_cast<int>(sheet_.Crosswords.size()) + 3;
    auto* table = new QTableWidget(static_cast<int>(sheet_.Students.size()), columns, this);
    table->setObjectName(QStringLiteral("gradeSheet"));
    QStringList titles = {QStringLiteral("Группа"), QStringLiteral("Студент")};
    for (const std::string& crossword : sheet_.Crosswords) {
        titles << QString::fromStdString(crossword);
    }
    titles << QStringLiteral("Средняя лучших");
    table->setHorizontalHeaderLabels(titles);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons, as in a Windows list, not from cell to cell.
    table->setTabKeyNavigation(false);
    for (int row = 0; row < table->rowCount(); ++row) {
        const reading::TGradeSheet::TStudent& student =
            sheet_.Students[static_cast<std::size_t>(row)];
        table->setItem(row, 0, new QTableWidgetItem(FromWindows1251(student.Group)));
        table->setItem(row, 1, new QTableWidgetItem(FromWindows1251(student.Name)));
        for (std::size_t c = 0; c < student.Cells.size(); ++c) {
            auto* item = new QTableWidgetItem(GradeCellText(student.Cells[c]));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, static_cast<int>(c) + 2, item);
        }
        const double mean = reading::TGradeSheet::MeanOfBest(student);
        auto* item = new QTableWidgetItem(
            mean >= 0 ? QString::number(mean, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                      : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, columns - 1, item);
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Сохранить..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveGradeSheet"));
    connect(save, &QPushButton::clicked, this, toolkit::WithErrorBox([this] { SaveDialog(); }));
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Печать..."), QDialogButtonBox::ActionRole);
    print->setObjectName(QStringLiteral("printGradeSheet"));
    connect(print, &QPushButton::clicked, this, toolkit::WithErrorBox([this] { PrintDialog(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 500);
}

TGradeSheetDialog::~TGradeSheetDialog() = default;

void TGradeSheetDialog::Print(QPrinter& printer) const {
    printer.setPageOrientation(QPageLayout::Landscape);
    QString html =
        QStringLiteral("<h2>Ведомость оценок</h2><p>Лучшая / последняя оценка "
                       "(попыток)%1</p>")
            .arg(filterText_.isEmpty() ? QString()
                                       : QStringLiteral("; ") + filterText_.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "width=\"100%\"><thead><tr><th>Группа</th><th>Студент</th>");
    for (const std::string& crossword : sheet_.Crosswords) {
        html +=
            QStringLiteral("<th>%1</th>").arg(QString::fromStdString(crossword).toHtmlEscaped());
    }
    html += QStringLiteral("<th>Средняя лучших</th></tr></thead>");
    for (const reading::TGradeSheet::TStudent& student : sheet_.Students) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td>")
                    .arg(FromWindows1251(student.Group).toHtmlEscaped(),
                         FromWindows1251(student.Name).toHtmlEscaped());
        for (const reading::TGradeCell& cell : student.Cells) {
            html += QStringLiteral("<td align=\"center\">%1</td>").arg(GradeCellText(cell));
        }
        const double mean = reading::TGradeSheet::MeanOfBest(student);
        html +=
            QStringLiteral("<td align=\"right\">%1</td></tr>")
                .arg(mean >= 0
                         ? QString::number(mean, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                         : QString());
    }
    html += QStringLiteral("</table>");
    // Laid out in points on the printable area, as the journal's report is.
    const QSizeF page = printer.pageLayout().paintRect(QPageLayout::Point).size();
    QTextDocument document;
    document.setDefaultFont(QFont(document.defaultFont().family(), 9));
    document.setHtml(html);
    document.setPageSize(page);
    document.print(&printer);
}

void TGradeSheetDialog::PrintDialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        Print(printer);
    }
}

void TGradeSheetDialog::Save(const QString& path) const {
    WriteGradeSheet(path, sheet_);
}

void TGradeSheetDialog::SaveDialog() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить ведомость"), QStringLiteral("Ведомость.xlsx"),
        QStringLiteral("Книга Excel (*.xlsx);;Текст CSV (*.csv)"));
    if (!path.isEmpty()) {
        Save(path);
    }
}

} // namespace viewer
