#include "viewer/JournalWindow.h"

#include "journal/CalendarDate.h"
#include "journal/TextOrder.h"
#include "platform/CodePage.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/WorkArea.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/GradeChart.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalReport.h"
#include "viewer/SelectionSummary.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

namespace {

int DayNumber(const QDate& date) {
    return journal::TCalendarDate{date.year(), date.month(), date.day()}.DayNumber();
}

QString NativePath(const std::string& path) {
    return QDir::toNativeSeparators(QString::fromStdString(path));
}

} // namespace

TJournalWindow::TJournalWindow(const QStringList& paths, QWidget* parent)
    : QMainWindow(parent), table_(new TAttemptTableModel(this)),
      selection_(new TAttemptFilterModel(this)), watcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Журнал результатов кроссворда"));
    setAcceptDrops(true);
    selection_->setSourceModel(table_);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(BuildFilterBar());

    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("attemptTable"));
    view_->setAccessibleName(QStringLiteral("Попытки"));
    view_->setModel(selection_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(TAttemptTableModel::DateColumn, Qt::AscendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setResizeContentsPrecision(200);
    view_->horizontalHeader()->setStretchLastSection(true);

    // Below the table: the summary of the selection and the chart of its grades.
    auto* below = new QWidget;
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setMinimumWidth(200);
    chart_ = new TGradeChart;
    chart_->setAccessibleName(QStringLiteral("Оценки"));
    belowLayout->addWidget(summary_);
    belowLayout->addWidget(chart_, 1);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(view_);
    splitter->addWidget(below);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({440, 230});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    statusBar()->addWidget(status_, 1);
    BuildMenus();

    connect(selection_, &QAbstractItemModel::modelReset, this, &TJournalWindow::UpdateSummary);
    connect(selection_, &QAbstractItemModel::layoutChanged, this, &TJournalWindow::UpdateSummary);
    connect(selection_, &QAbstractItemModel::rowsInserted, this, &TJournalWindow::UpdateSummary);
    connect(selection_, &QAbstractItemModel::rowsRemoved, this, &TJournalWindow::UpdateSummary);

    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(200);
    connect(&reloadTimer_, &QTimer::timeout, this, toolkit::Guarded([this] { Reload(); }));
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadTimer_.start(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { reloadTimer_.start(); });

    toolkit::FitToWorkArea(this, QSize(1270, 720));
    OpenPaths(paths);
}

TJournalWindow::~TJournalWindow() = default;

QWidget* TJournalWindow::BuildFilterBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    groupFilter_ = new QComboBox;
    groupFilter_->setObjectName(QStringLiteral("groupFilter"));
    groupFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* groupLabel = new QLabel(QStringLiteral("&Группа:"));
    groupLabel->setBuddy(groupFilter_);

    dateFilter_ = new QCheckBox(QStringLiteral("&Даты с"));
    dateFilter_->setObjectName(QStringLiteral("dateFilter"));
    dateFrom_ = new QDateEdit(QDate::currentDate());
    dateFrom_->setObjectName(QStringLiteral("dateFrom"));
    dateTo_ = new QDateEdit(QDate::currentDate());
    dateTo_->setObjectName(QStringLiteral("dateTo"));
    dateFrom_->setAccessibleName(QStringLiteral("Дата с"));
    dateTo_->setAccessibleName(QStringLiteral("Дата по"));
    for (QDateEdit* edit : {dateFrom_, dateTo_}) {
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                              36);
        edit->setEnabled(false);
        connect(edit, &QDateEdit::dateChanged, this, &TJournalWindow::ApplyFilters);
    }

    surnameFilter_ = new QLineEdit;
    surnameFilter_->setObjectName(QStringLiteral("surnameFilter"));
    surnameFilter_->setClearButtonEnabled(true);
    surnameFilter_->setPlaceholderText(QStringLiteral("начало фамилии"));
    auto* surnameLabel = new QLabel(QStringLiteral("&Фамилия:"));
    surnameLabel->setBuddy(surnameFilter_);

    row->addWidget(groupLabel);
    row->addWidget(groupFilter_);
    row->addSpacing(12);
    row->addWidget(dateFilter_);
    row->addWidget(dateFrom_);
    row->addWidget(new QLabel(QStringLiteral("по")));
    row->addWidget(dateTo_);
    row->addSpacing(12);
    row->addWidget(surnameLabel);
    row->addWidget(surnameFilter_, 1);

    connect(groupFilter_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TJournalWindow::ApplyFilters);
    connect(dateFilter_, &QCheckBox::toggled, this, [this](bool on) {
        dateFrom_->setEnabled(on);
        dateTo_->setEnabled(on);
        ApplyFilters();
    });
    connect(surnameFilter_, &QLineEdit::textChanged, this, &TJournalWindow::ApplyFilters);
    return bar;
}

void TJournalWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    const auto add = [this, file](const QString& text, QKeySequence keys, auto handler) {
        QAction* action = file->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, toolkit::Guarded(handler));
        return action;
    };
    add(QStringLiteral("&Открыть журналы..."), QKeySequence::Open, [this] { OpenFilesDialog(); });
    add(QStringLiteral("Открыть &папку..."), QKeySequence(), [this] { OpenFolderDialog(); });
    add(QStringLiteral("&Обновить"), QKeySequence::Refresh, [this] { Reload(); });
    file->addSeparator();
    add(QStringLiteral("Выгрузить в &Excel..."), QKeySequence(Qt::CTRL | Qt::Key_E),
        [this] { ExportDialog(QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral(".xlsx")); });
    add(QStringLiteral("Выгрузить в &CSV..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        [this] { ExportDialog(QStringLiteral("Текст CSV (*.csv)"), QStringLiteral(".csv")); });
    file->addSeparator();
    add(QStringLiteral("&Печать..."), QKeySequence::Print, [this] { PrintDialog(); });
    add(QStringLiteral("Сохранить в P&DF..."), QKeySequence(), [this] { PdfDialog(); });
    file->addSeparator();
    add(QStringLiteral("&Выход"), QKeySequence::Quit, [this] { close(); });
}

void TJournalWindow::OpenPaths(const QStringList& paths) {
    for (const QString& path : paths) {
        const QString native = QDir::toNativeSeparators(path);
        if (!paths_.contains(native)) {
            paths_ << native;
        }
    }
    Reload();
    view_->resizeColumnsToContents();
    // The whole line is in its tooltip; the name parts beside it say the rest.
    view_->setColumnWidth(TAttemptTableModel::StudentColumn,
                          std::min(view_->columnWidth(TAttemptTableModel::StudentColumn), 240));
}

void TJournalWindow::Reload() {
    std::vector<std::string> paths;
    for (const QString& path : paths_) {
        paths.push_back(path.toStdString());
    }
    // A reading while the class goes on leaves the teacher where they were in the table.
    const int scrolled = view_->verticalScrollBar()->value();
    table_->SetJournals(journal::LoadJournals(paths));
    view_->verticalScrollBar()->setValue(scrolled);
    UpdateGroups();
    WatchJournals();
    UpdateSummary();
    UpdateStatus();
}

void TJournalWindow::WatchJournals() {
    // A journal rewritten through a new file is a new file: watch the folders as well, and
    // start afresh after every reading.
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    if (!watcher_->directories().isEmpty()) {
        watcher_->removePaths(watcher_->directories());
    }
    QStringList files;
    QStringList folders;
    for (const journal::TJournalSource& source : table_->Journals().sources) {
        const QFileInfo info(QString::fromStdString(source.path));
        if (info.isFile()) {
            files << info.absoluteFilePath();
        }
        if (info.absoluteDir().exists()) {
            folders << info.absolutePath();
        }
    }
    for (const QString& path : paths_) {
        const QFileInfo info(path);
        folders << (info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    files.removeDuplicates();
    folders.removeDuplicates();
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [](const QString& folder) { return !QFileInfo(folder).isDir(); }),
                  folders.end());
    if (!files.isEmpty()) {
        watcher_->addPaths(files);
    }
    if (!folders.isEmpty()) {
        watcher_->addPaths(folders);
    }
}

void TJournalWindow::UpdateGroups() {
    // The groups of the journals, in alphabetical order; the chosen one stays chosen.
    const QByteArray chosen = groupFilter_->currentData().toByteArray();
    const bool wasChosen = groupFilter_->currentIndex() > 0;
    std::unordered_set<std::string_view> distinct;
    for (const journal::TJournalRow& row : table_->Journals().rows) {
        if (row.hasNameParts) {
            distinct.insert(row.group);
        }
    }
    std::vector<std::string_view> groups(distinct.begin(), distinct.end());
    std::sort(groups.begin(), groups.end(), [](std::string_view a, std::string_view b) {
        const int order = journal::CompareText(a, b);
        return order != 0 ? order < 0 : a < b;
    });

    const QSignalBlocker blocker(groupFilter_);
    groupFilter_->clear();
    groupFilter_->addItem(QStringLiteral("все группы"));
    for (std::string_view group : groups) {
        groupFilter_->addItem(QString::fromStdString(platform::Windows1251ToUtf8(group)),
                              QByteArray(group.data(), static_cast<qsizetype>(group.size())));
    }
    if (wasChosen) {
        const int index = groupFilter_->findData(chosen);
        if (index > 0) {
            groupFilter_->setCurrentIndex(index);
        } else {
            // The group has gone from the journals: keep it chosen, with nothing in it.
            groupFilter_->addItem(
                QString::fromStdString(platform::Windows1251ToUtf8(chosen.toStdString())), chosen);
            groupFilter_->setCurrentIndex(groupFilter_->count() - 1);
        }
    }

    if (!dateFilter_->isChecked()) {
        // Offer the range of the journals' dates.
        int first = 0;
        int last = 0;
        QDate firstDate;
        QDate lastDate;
        for (const journal::TJournalRow& row : table_->Journals().rows) {
            if (!row.date.Valid()) {
                continue;
            }
            const int day = row.date.DayNumber();
            if (!firstDate.isValid() || day < first) {
                first = day;
                firstDate = QDate(row.date.year, row.date.month, row.date.day);
            }
            if (!lastDate.isValid() || day > last) {
                last = day;
                lastDate = QDate(row.date.year, row.date.month, row.date.day);
            }
        }
        const QSignalBlocker fromBlocker(dateFrom_);
        const QSignalBlocker toBlocker(dateTo_);
        if (firstDate.isValid()) {
            dateFrom_->setDate(firstDate);
            dateTo_->setDate(lastDate);
        }
    }
}

void TJournalWindow::ApplyFilters() {
    if (groupFilter_->currentIndex() > 0) {
        selection_->SetGroup(groupFilter_->currentData().toByteArray().toStdString());
    } else {
        selection_->SetGroup(std::nullopt);
    }
    if (dateFilter_->isChecked()) {
        selection_->SetDateRange(DayNumber(dateFrom_->date()), DayNumber(dateTo_->date()));
    } else {
        selection_->SetDateRange(std::nullopt, std::nullopt);
    }
    selection_->SetSurname(surnameFilter_->text());
    UpdateSummary();
}

std::vector<int> TJournalWindow::SelectedRows() const {
    return selection_->SelectedRows();
}

void TJournalWindow::UpdateSummary() {
    std::vector<const journal::TJournalRow*> rows;
    for (int row : SelectedRows()) {
        rows.push_back(&table_->Row(row));
    }
    const TSelectionSummary summary = TSelectionSummary::Of(rows);
    summary_->setText(summary.Text());
    chart_->SetCounts(summary.gradeCounts);
}

QString TJournalWindow::SummaryText() const {
    return summary_->text();
}

void TJournalWindow::UpdateStatus() {
    const journal::TJournalSet& journals = table_->Journals();
    std::size_t attempts = 0;
    std::size_t stray = 0;
    QStringList problems;
    for (const journal::TJournalSource& source : journals.sources) {
        attempts += source.attempts;
        stray += source.strayLines;
        if (!source.errorText.empty()) {
            problems << QStringLiteral("не прочитан %1: %2")
                            .arg(NativePath(source.path), QString::fromStdString(source.errorText));
        }
    }
    QString text = QStringLiteral("Файлов: %1, попыток в них: %2, повторы из других файлов: %3, "
                                  "строк вне попыток: %4")
                       .arg(journals.sources.size())
                       .arg(attempts)
                       .arg(journals.duplicatesDropped)
                       .arg(stray);
    if (journals.sources.empty()) {
        text = QStringLiteral("Журналы не открыты: Файл - Открыть журналы...");
    }
    if (!problems.isEmpty()) {
        text += QStringLiteral("; ") + problems.join(QStringLiteral("; "));
    }
    status_->setText(text);
    status_->setStyleSheet(problems.isEmpty() ? QString() : QStringLiteral("color: #800000"));
}

QImage TJournalWindow::ChartImage() const {
    return chart_->grab().toImage();
}

void TJournalWindow::ExportTo(const QString& path) {
    viewer::WriteExport(path, *table_, SelectedRows());
}

void TJournalWindow::SavePdf(const QString& path) {
    viewer::WritePdf(path, *table_, SelectedRows(), ChartImage());
}

void TJournalWindow::OpenFilesDialog() {
    const QStringList files =
        QFileDialog::getOpenFileNames(this, QStringLiteral("Открыть журналы"), QString(),
                                      QStringLiteral("Журналы (*.dat);;Все файлы (*)"));
    if (!files.isEmpty()) {
        OpenPaths(files);
    }
}

void TJournalWindow::OpenFolderDialog() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Открыть папку с журналами"));
    if (!folder.isEmpty()) {
        OpenPaths({folder});
    }
}

void TJournalWindow::ExportDialog(const QString& filter, const QString& suffix) {
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Выгрузить"),
                                                QStringLiteral("Журнал") + suffix, filter);
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(suffix, Qt::CaseInsensitive)) {
        path += suffix;
    }
    ExportTo(path);
}

void TJournalWindow::PrintDialog() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        viewer::PrintReport(printer, *table_, SelectedRows(), ChartImage());
    }
}

void TJournalWindow::PdfDialog() {
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить в PDF"),
                                     QStringLiteral("Журнал.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        path += QStringLiteral(".pdf");
    }
    SavePdf(path);
}

void TJournalWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TJournalWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths << url.toLocalFile();
        }
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        toolkit::RunHandler([&] { OpenPaths(paths); });
    }
}
