/*
 * Shows a report table in a dialog with buttons to save and print it. The constructor builds the
 * widgets and then fills them through SetTable, which can be called again to replace the contents.
 * The buttons lead to SaveDialog and PrintDialog, which ask the user for a file or a printer and
 * pass the answer to Save and Print. Printing uses the table on view, while saving prefers a
 * separate table if the constructor was given one.
 */
#include "viewer/ReportDialog.h"

#include "toolkit/HandlerGuard.h"
#include "viewer/JournalExport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace viewer {

TReportDialog::TReportDialog(TReportTable table, const QString& fileName, QWidget* parent,
                             std::optional<TReportTable> saved)
    : QDialog(parent), saved_(std::move(saved)), fileName_(fileName) {
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    layout->addWidget(note_);
    view_ = new QTableWidget(this);
    view_->setObjectName(QStringLiteral("report"));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons, as in a Windows list, not from cell to cell.
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(true);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(view_);

    // The button box must exist before AddButton is called, as that adds to it.
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Close, this);
    AddButton(QStringLiteral("&Сохранить..."), QStringLiteral("saveReport"),
              [this] { SaveDialog(); });
    AddButton(QStringLiteral("&Печать..."), QStringLiteral("printReport"),
              [this] { PrintDialog(); });
    // The Close button has the reject role, so it arrives here as rejected.
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons_);
    // SetTable writes to the note and the view, so it can run only after both are created.
    SetTable(std::move(table));
    resize(900, 500);
}

TReportDialog::~TReportDialog() = default;

// Takes over the table and rebuilds the view from it. The table given as `saved` to the
// constructor is left as it was.
void TReportDialog::SetTable(TReportTable table) {
    table_ = std::move(table);
    setWindowTitle(table_.Title);
    note_->setText(table_.Note);
    note_->setVisible(!table_.Note.isEmpty());
    // Clearing removes the header labels along with the items, so the labels are set again below,
    // once the column count is known.
    view_->clear();
    view_->setColumnCount(static_cast<int>(table_.Headers.size()));
    view_->setRowCount(static_cast<int>(table_.Rows.size()));
    view_->setHorizontalHeaderLabels(table_.Headers);
    for (std::size_t r = 0; r < table_.Rows.size(); ++r) {
        // A row must not have more cells than there are headers, because the headers set the
        // column count.
        for (std::size_t c = 0; c < table_.Rows[r].size(); ++c) {
            const TReportCell& cell = table_.Rows[r][c];
            auto* item = new QTableWidgetItem(cell.Text);
            if (cell.Centred) {
                item->setTextAlignment(Qt::AlignCenter);
            } else if (cell.Number) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The view takes ownership of the item and deletes it when it is cleared or destroyed.
            view_->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    }
    view_->resizeColumnsToContents();
    // A negative WideColumn means that no column is limited. Otherwise a column fitted to, say,
    // 700 pixels is cut to 420, and the row heights are then fitted again because its text now
    // wraps onto more lines.
    if (table_.WideColumn >= 0 && view_->columnWidth(table_.WideColumn) > 420) {
        view_->setColumnWidth(table_.WideColumn, 420);
        view_->resizeRowsToContents();
    }
}

void TReportDialog::AddButton(const QString& text, const QString& objectName,
                              std::function<void()> handler) {
    // The action role keeps the dialog open after a click, so a report can be both saved and
    // printed.
    QPushButton* button = buttons_->addButton(text, QDialogButtonBox::ActionRole);
    button->setObjectName(objectName);
    connect(button, &QPushButton::clicked, this, toolkit::WithErrorBox(std::move(handler)));
}

// The separate table lets the file differ from what is on the screen; without one the shown table
// is written.
void TReportDialog::Save(const QString& path) const {
    WriteReportTable(path, saved_ ? *saved_ : table_);
}

void TReportDialog::Print(QPrinter& printer) const {
    PrintReportTable(printer, table_);
}

void TReportDialog::SaveDialog() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить: %1").arg(table_.Title),
                                     fileName_ + QStringLiteral(".xlsx"),
                                     QStringLiteral("Книга Excel (*.xlsx);;Текст CSV (*.csv)"));
    // An empty path means the user cancelled, and nothing is written.
    if (!path.isEmpty()) {
        Save(path);
    }
}

void TReportDialog::PrintDialog() {
    // The page size and orientation are set before the dialog opens, so it starts from A4
    // landscape and the user's own choices there come last.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        Print(printer);
    }
}

} // namespace viewer
