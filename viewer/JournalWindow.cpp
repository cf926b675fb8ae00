/*
 * Runs the main window: journals are read into table_, filtered and sorted through selection_, and
 * shown with a summary, a chart and a status line. A reading, at once or in the background, ends
 * in AfterReading, which renews the file watches and the status and, after a change, the filter
 * choices and column widths. The filter controls lead to ApplyFilters, and the reset of selection_
 * that follows brings the summary up to date. Changes on disk go through reloadTimer_ into
 * Refresh. Exports, reports and printing take their rows from SelectedRows, which are rows of
 * table_, not of the view.
 */
#include "viewer/JournalWindow.h"

#include "reading/CalendarDate.h"
#include "reading/TextOrder.h"
#include "text/Windows1251.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/SystemPaths.h"
#include "toolkit/WorkArea.h"
#include "viewer/AttemptColumns.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/GradeChart.h"
#include "viewer/GradeSheetDialog.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalReport.h"
#include "viewer/JournalStatus.h"
#include "viewer/QuestionReport.h"
#include "viewer/ReportDialog.h"
#include "viewer/SelectionSummary.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <map>

namespace viewer {

namespace {

// Goes through the reading's own calendar date, so that the bounds of the date filter follow the
// same numbering of days.
int DayNumber(const QDate& date) {
    return reading::TCalendarDate{date.year(), date.month(), date.day()}.DayNumber();
}

} // namespace

TJournalWindow::TJournalWindow(const QStringList& paths, QWidget* parent)
    : TJournalWindow(ReadingPaths(paths), parent) {}

// Paths change here from Qt's strings to the form the reading takes; ScreenPath is used for the
// way back to the screen and to Qt's file classes.
std::vector<std::string> TJournalWindow::ReadingPaths(const QStringList& paths) {
    std::vector<std::string> reading;
    for (const QString& path : paths) {
        reading.push_back(toolkit::ReadingPath(path));
    }
    return reading;
}

// The order of the steps matters. The sort menu reads the header of view_, so the table is built
// before the menus; the reading starts last because it uses the central widget, the menu bar and
// the busy timer.
TJournalWindow::TJournalWindow(const std::vector<std::string>& paths, QWidget* parent)
    : QMainWindow(parent), table_(new TAttemptTableModel(this)),
      selection_(new TAttemptFilterModel(this)), watcher_(new QFileSystemWatcher(this)) {
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Журнал результатов кроссворда"));
    setAcceptDrops(true);
    selection_->setSourceModel(table_);

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(BuildFilterBar());
    BuildTable();
    splitter_ = new QSplitter(Qt::Vertical);
    splitter_->addWidget(view_);
    QWidget* below = BuildSummaryPane();
    splitter_->addWidget(below);
    // Height gained by the window goes to the table; the eventFilter sees to the opposite case,
    // when the height shrinks.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    splitter_->setSizes({440, 230});
    // In a short window the summary and the chart give way to the table.
    below->setMinimumHeight(1);
    splitter_->installEventFilter(this);
    layout->addWidget(splitter_, 1);
    setCentralWidget(central);

    BuildStatusBar();
    BuildMenus();

    // Taken at the moment the rows are replaced, not when the reading starts: the teacher may
    // scroll while a background reading runs.
    connect(table_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { scrolledBeforeReading_ = view_->verticalScrollBar()->value(); });
    // One new selection is one reset: the summary and the chart are counted once for it.
    connect(selection_, &QAbstractItemModel::modelReset, this, &TJournalWindow::UpdateSummary);

    // Each start() begins the 200 ms anew, so a burst of notices gives one Refresh: changes at 0,
    // 50 and 120 ms are read once, at 320 ms.
    reloadTimer_.setSingleShot(true);
    reloadTimer_.setInterval(200);
    connect(&reloadTimer_, &QTimer::timeout, this, toolkit::WithErrorBox([this] { Refresh(); }));
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, [this] { reloadTimer_.start(); });
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this,
            [this] { reloadTimer_.start(); });

    toolkit::FitToWorkArea(this, QSize(1270, 720));
    ReadInBackground(paths);
}

TJournalWindow::~TJournalWindow() = default;

void TJournalWindow::BuildTable() {
    view_ = new QTableView;
    view_->setObjectName(QStringLiteral("attemptTable"));
    view_->setAccessibleName(QStringLiteral("Попытки"));
    view_->setModel(selection_);
    // The column and order set next stay in the header, from where BuildSortMenu takes its first
    // check marks.
    view_->setSortingEnabled(true);
    // The newest attempts first: the teacher looks for the lesson that just ended.
    view_->sortByColumn(TAttemptTableModel::DateColumn, Qt::DescendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setAlternatingRowColors(true);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Text isn't wrapped, so a row is one line of text plus 6 pixels, and no row has to be
    // measured for its height.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    // Limits how many rows sizeHintForColumn looks through when SizeColumns asks for a width, so
    // that a long table is not measured whole.
    view_->horizontalHeader()->setResizeContentsPrecision(200);
    view_->setTabKeyNavigation(false); // Tab leaves the table, as in every other control
    // Ctrl+C copies whole rows, not the one cell the table would copy by itself.
    view_->installEventFilter(this);
    view_->horizontalHeader()->setStretchLastSection(true);
}

QWidget* TJournalWindow::BuildSummaryPane() {
    // Below the table: the summary of the selection and the chart of its grades.
    auto* below = new QWidget;
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    summary_ = new QLabel;
    summary_->setObjectName(QStringLiteral("summary"));
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setMinimumWidth(200);
    chart_ = CreateGradeChart(below);
    chart_->setAccessibleName(QStringLiteral("Оценки"));
    files_ = new QLabel;
    files_->setObjectName(QStringLiteral("files"));
    files_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    files_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    files_->setWordWrap(true);
    auto* summaryColumn = new QVBoxLayout;
    summaryColumn->addWidget(summary_);
    // The list of files takes the height the summary leaves.
    summaryColumn->addWidget(files_, 1);
    belowLayout->addLayout(summaryColumn);
    belowLayout->addWidget(chart_, 1);
    return below;
}

void TJournalWindow::BuildStatusBar() {
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    // An ordinary widget of the status bar: a timed message, such as the one after an export,
    // covers it and then gives it back. The progress bar is a permanent widget and stays visible
    // beside such messages.
    statusBar()->addWidget(status_, 1);
    busy_ = new QProgressBar;
    busy_->setObjectName(QStringLiteral("busy"));
    busy_->setRange(0, 0); // how long a reading takes is not known beforehand
    busy_->setMaximumWidth(200);
    busy_->hide();
    statusBar()->addPermanentWidget(busy_);
    // A reading that ends within half a second stops this timer before it fires, so the bar
    // doesn't flash. The text set here is replaced by UpdateStatus when the reading ends.
    busyDelay_.setSingleShot(true);
    busyDelay_.setInterval(500);
    connect(&busyDelay_, &QTimer::timeout, this, [this] {
        status_->setText(QStringLiteral("Чтение журналов…"));
        busy_->show();
    });
}

namespace {

// One of the filter bar's choices: as wide as its longest entry.
QComboBox* NewChoice(const QString& objectName) {
    auto* choice = new QComboBox;
    choice->setObjectName(objectName);
    // The width follows the entries each time a reading refills them.
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return choice;
}

// A label whose underlined letter with Alt goes to `buddy`.
QLabel* LabelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The three choices stay empty until a reading fills them. Index 0 is the choice of all and an
// empty box has index -1, so the code that reads them takes only an index above 0 as a filter.
QWidget* TJournalWindow::BuildFilterBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    crosswordFilter_ = NewChoice(QStringLiteral("crosswordFilter"));
    computerFilter_ = NewChoice(QStringLiteral("computerFilter"));
    groupFilter_ = NewChoice(QStringLiteral("groupFilter"));
    for (QComboBox* choice : {crosswordFilter_, computerFilter_, groupFilter_}) {
        connect(choice, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &TJournalWindow::ApplyFilters);
    }
    surnameFilter_ = new QLineEdit;
    surnameFilter_->setObjectName(QStringLiteral("surnameFilter"));
    surnameFilter_->setClearButtonEnabled(true);
    surnameFilter_->setPlaceholderText(QStringLiteral("начало фамилии"));
    // Filters at each letter typed; there is no button to apply the filter.
    connect(surnameFilter_, &QLineEdit::textChanged, this, &TJournalWindow::ApplyFilters);

    // The order of the row is the order Tab goes through it.
    row->addWidget(LabelFor(QStringLiteral("&Кроссворд:"), crosswordFilter_));
    row->addWidget(crosswordFilter_);
    row->addSpacing(12);
    row->addWidget(LabelFor(QStringLiteral("Компь&ютер:"), computerFilter_));
    row->addWidget(computerFilter_);
    row->addSpacing(12);
    row->addWidget(LabelFor(QStringLiteral("&Группа:"), groupFilter_));
    row->addWidget(groupFilter_);
    row->addSpacing(12);
    AddDateFilter(row);
    row->addSpacing(12);
    row->addWidget(LabelFor(QStringLiteral("Фа&милия:"), surnameFilter_));
    row->addWidget(surnameFilter_, 1);
    return bar;
}

void TJournalWindow::AddDateFilter(QHBoxLayout* row) {
    dateFilter_ = new QCheckBox(QStringLiteral("&Даты с"));
    dateFilter_->setObjectName(QStringLiteral("dateFilter"));
    dateFrom_ = new QDateEdit(QDate::currentDate());
    dateFrom_->setObjectName(QStringLiteral("dateFrom"));
    dateFrom_->setAccessibleName(QStringLiteral("Дата с"));
    dateTo_ = new QDateEdit(QDate::currentDate());
    dateTo_->setObjectName(QStringLiteral("dateTo"));
    dateTo_->setAccessibleName(QStringLiteral("Дата по"));
    for (QDateEdit* edit : {dateFrom_, dateTo_}) {
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        // Measured with one digit more than a date has, plus 36 pixels for the frame and the
        // button of the calendar.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) +
                              36);
        edit->setEnabled(false);
        // Fires for dates set by code too, which is why UpdateGroups blocks the signals when it
        // offers a range.
        connect(edit, &QDateEdit::dateChanged, this, &TJournalWindow::ApplyFilters);
    }
    // The edits are enabled only while the box is checked, and ApplyFilters reads them only then.
    connect(dateFilter_, &QCheckBox::toggled, this, [this](bool on) {
        dateFrom_->setEnabled(on);
        dateTo_->setEnabled(on);
        ApplyFilters();
    });
    // Hidden until ApplyFilters finds the first date later than the last.
    dateProblem_ = new QLabel(QStringLiteral("Начало диапазона дат позже его конца: ни одна "
                                             "попытка в него не попадает"));
    dateProblem_->setObjectName(QStringLiteral("dateProblem"));
    dateProblem_->setStyleSheet(QStringLiteral("color: #800000"));
    dateProblem_->setVisible(false);
    row->addWidget(dateFilter_);
    row->addWidget(dateFrom_);
    row->addWidget(new QLabel(QStringLiteral("по")));
    row->addWidget(dateTo_);
    row->addSpacing(12);
    row->addWidget(dateProblem_);
}

void TJournalWindow::BuildMenus() {
    BuildFileMenu();
    BuildSortMenu();
}

void TJournalWindow::BuildFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    // Entries made through this share the WithErrorBox wrapper around their handlers. An empty
    // QKeySequence leaves an entry without a shortcut.
    const auto add = [this, file](const QString& text, QKeySequence keys, auto handler) {
        QAction* action = file->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, toolkit::WithErrorBox(handler));
        return action;
    };
    add(QStringLiteral("&Открыть журналы..."), QKeySequence::Open, [this] { OpenFilesDialog(); });
    add(QStringLiteral("Открыть п&апку..."), QKeySequence(), [this] { OpenFolderDialog(); });
    add(QStringLiteral("Об&новить"), QKeySequence::Refresh, [this] { Reload(); });
    // A journal opened by mistake can be closed again.
    QMenu* closing = file->addMenu(QStringLiteral("&Закрыть"));
    closing->setObjectName(QStringLiteral("closeMenu"));
    // Filled anew at each opening, since the list of open journals changes between them; clear()
    // also deletes the old actions, which the menu owns.
    connect(closing, &QMenu::aboutToShow, this, [this, closing] {
        closing->clear();
        for (const std::string& path : table_->OpenedPaths()) {
            QAction* action = closing->addAction(toolkit::ScreenPath(path));
            // `path` is captured by value: the loop variable refers into the list of open paths,
            // and closing a journal changes that list.
            connect(action, &QAction::triggered, this,
                    toolkit::WithErrorBox([this, path] { CloseJournal(path); }));
        }
    });
    file->addSeparator();
    add(QStringLiteral("Выгрузить в &Excel..."), QKeySequence(QStringLiteral("Ctrl+E")),
        [this] { ExportDialog(QStringLiteral("Книга Excel (*.xlsx)"), QStringLiteral(".xlsx")); });
    add(QStringLiteral("Выгрузить в &CSV..."), QKeySequence(QStringLiteral("Ctrl+Shift+E")),
        [this] { ExportDialog(QStringLiteral("Текст CSV (*.csv)"), QStringLiteral(".csv")); });
    add(QStringLiteral("Ведо&мость оценок..."), QKeySequence(QStringLiteral("Ctrl+G")),
        [this] { ShowGradeSheet(); });
    add(QStringLiteral("Статистика по &вопросам..."), QKeySequence(QStringLiteral("Ctrl+Shift+G")),
        [this] { ShowQuestionStatistics(); });
    file->addSeparator();
    add(QStringLiteral("&Печать..."), QKeySequence::Print, [this] { PrintDialog(); });
    add(QStringLiteral("Сохранить в P&DF..."), QKeySequence(), [this] { PdfDialog(); });
    file->addSeparator();
    add(QStringLiteral("&Выход"), QKeySequence::Quit, [this] { close(); });
}

void TJournalWindow::BuildSortMenu() {
    // Sorting without the mouse: the column headers take no focus.
    QMenu* sorting = menuBar()->addMenu(QStringLiteral("&Сортировка"));
    sorting->setObjectName(QStringLiteral("sortMenu"));
    // Each column has to stand here once, because `mark` below uses its action without a check for
    // null. The column number ties an entry to its column, so the entries may be put in another
    // order.
    static constexpr std::array<std::pair<int, const char*>, TAttemptTableModel::ColumnCount>
        kSortTexts = {{{TAttemptTableModel::DateColumn, "&Дата и время"},
                       {TAttemptTableModel::SurnameColumn, "Фа&милия"},
                       {TAttemptTableModel::NameColumn, "&Имя"},
                       {TAttemptTableModel::PatronymicColumn, "&Отчество"},
                       {TAttemptTableModel::GroupColumn, "&Группа"},
                       {TAttemptTableModel::CountColumn, "&Правильных"},
                       {TAttemptTableModel::GradeColumn, "О&ценка"},
                       {TAttemptTableModel::StartColumn, "&Начало"},
                       {TAttemptTableModel::EndColumn, "Окон&чание"},
                       {TAttemptTableModel::DurationColumn, "Дли&тельность"},
                       {TAttemptTableModel::CrosswordColumn, "&Кроссворд"},
                       {TAttemptTableModel::ComputerColumn, "Компь&ютер"},
                       {TAttemptTableModel::StudentColumn, "&Запись ученика"},
                       {TAttemptTableModel::FileColumn, "&Файл"},
                       {TAttemptTableModel::LineColumn, "&Строка"}}};
    // The group is exclusive: checking one column takes the mark off the one before.
    auto* columns = new QActionGroup(sorting);
    std::array<QAction*, TAttemptTableModel::ColumnCount> byColumn{};
    QHeaderView* header = view_->horizontalHeader();
    for (const auto& [column, text] : kSortTexts) {
        QAction* action = sorting->addAction(QString::fromUtf8(text));
        action->setCheckable(true);
        columns->addAction(action);
        byColumn[static_cast<std::size_t>(column)] = action;
        // As a click on the header: another column sorts up, the same one keeps its order.
        connect(action, &QAction::triggered, this, [this, header, column] {
            view_->sortByColumn(column, column == header->sortIndicatorSection()
                                            ? header->sortIndicatorOrder()
                                            : Qt::AscendingOrder);
        });
    }
    sorting->addSeparator();
    QAction* descending = sorting->addAction(QStringLiteral("По &убыванию"));
    descending->setObjectName(QStringLiteral("sortDescending"));
    descending->setCheckable(true);
    // Sorts the present column again in the order chosen; the column itself stays.
    connect(descending, &QAction::triggered, this, [this, header](bool on) {
        view_->sortByColumn(header->sortIndicatorSection(),
                            on ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    // Keeps the menu in step with the header, whichever of them was used to sort. setChecked()
    // emits toggled and not triggered, so marking an entry doesn't start another sort. The range
    // check covers a header that shows no sorted column.
    const auto mark = [byColumn, descending](int column, Qt::SortOrder order) {
        if (column >= 0 && column < TAttemptTableModel::ColumnCount) {
            byColumn[static_cast<std::size_t>(column)]->setChecked(true);
        }
        descending->setChecked(order == Qt::DescendingOrder);
    };
    connect(header, &QHeaderView::sortIndicatorChanged, this, mark);
    // Called once by hand, because BuildTable sorted the view before this connection was made.
    mark(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void TJournalWindow::OpenPaths(const QStringList& paths) {
    ReadInBackground(ReadingPaths(paths));
}

// Empty `paths` mean that the journals already open are read again. The controls are locked when
// there are paths to open or no rows to show; the callback unlocks them by the same `opening`, as
// it was worked out before the reading began.
void TJournalWindow::ReadInBackground(const std::vector<std::string>& paths) {
    // Journals being opened: the controls wait for their rows; the window can still be moved,
    // resized and closed. Journals read again: the rows shown stay in use meanwhile.
    const bool opening = !paths.empty() || table_->rowCount() == 0;
    if (opening) {
        centralWidget()->setEnabled(false);
        menuBar()->setEnabled(false);
        setAcceptDrops(false);
    }
    // Shows that the window is busy only if the reading outlasts the delay.
    busyDelay_.start();
    table_->ReadInBackground(
        paths, [this, opening, opened = !paths.empty()](
                   const std::string& failure, reading::TJournalCollection::TRefresh refresh) {
            // The reading may end before or after the delay has run out: stopping the timer covers
            // the first case, hiding the bar the second.
            busyDelay_.stop();
            busy_->hide();
            if (opening) {
                centralWidget()->setEnabled(true);
                menuBar()->setEnabled(true);
                setAcceptDrops(true);
            }
            // Newly opened journals bring other rows, so the old place in the table is kept only
            // for a repeated reading.
            if (!opening) {
                view_->verticalScrollBar()->setValue(scrolledBeforeReading_);
            }
            // After opening, the filter choices and widths are renewed whatever `refresh` says of
            // changes.
            AfterReading(opened || refresh.Changed);
            // Comes after AfterReading, whose UpdateStatus would otherwise write over the failure.
            ShowReadingFailure(failure);
            if (opened) {
                // Whatever was written to the journals already open during the reading.
                reloadTimer_.start();
            } else if (refresh.Pending) {
                // With the 200 ms of reloadTimer_ the next look comes after 1.2 seconds, and
                // merges with any notice that arrives in between.
                QTimer::singleShot(1000, this, [this] { reloadTimer_.start(); });
            }
        });
}

void TJournalWindow::CloseJournal(const std::string& path) {
    // The limit is on the rows of all open journals together, not on those of the one being
    // closed, since it is the rest that has to be merged again.
    if (table_->Journals().RowCount() <= TAttemptFilterModel::kRowsSortedAtOnce) {
        table_->Close(path);
        AfterReading(true);
        return;
    }
    // What stays open is merged again beside the window.
    busyDelay_.start();
    table_->CloseInBackground(
        path, [this](const std::string& failure, reading::TJournalCollection::TRefresh) {
            busyDelay_.stop();
            busy_->hide();
            // The list of open journals is different now, so the choices and the watches are
            // renewed without asking the refresh result.
            AfterReading(true);
            ShowReadingFailure(failure);
        });
}

// An empty text means no failure and leaves the status alone. The message and its colour last
// until the next UpdateStatus, which sets both again.
void TJournalWindow::ShowReadingFailure(const std::string& failure) {
    if (!failure.empty()) {
        status_->setText(
            QStringLiteral("Журналы не прочитаны: %1").arg(QString::fromStdString(failure)));
        status_->setStyleSheet(QStringLiteral("color: #800000"));
    }
}

void TJournalWindow::FinishReading() {
    table_->FinishReading();
}

bool TJournalWindow::Sorting() const {
    return selection_->Sorting();
}

// The menu's way to Refresh, without the timer's delay; it too does nothing while a reading is
// under way.
void TJournalWindow::Reload() {
    Refresh();
}

void TJournalWindow::Refresh() {
    if (table_->Reading()) {
        return; // the reading under way sees the files as they are; it looks again when done
    }
    // A large class is read again beside the window, and so is a journal rewritten or replaced
    // by a large one; what the trainer appends to a small one is read at once.
    constexpr std::uint64_t kReadBesideTheWindow = std::uint64_t{16} << 20;
    // Either limit is enough: a table with few rows still goes to the background when more than 16
    // * 1048576 = 16777216 bytes wait to be read.
    if (table_->Journals().RowCount() > TAttemptFilterModel::kRowsSortedAtOnce ||
        table_->BytesToRead() > kReadBesideTheWindow) {
        // No paths: the open journals are read again, none is added.
        ReadInBackground({});
        return;
    }
    // A reading while the class goes on leaves the teacher where they were in the table.
    const int scrolled = view_->verticalScrollBar()->value();
    const reading::TJournalCollection::TRefresh refresh = table_->Refresh();
    view_->verticalScrollBar()->setValue(scrolled);
    AfterReading(refresh.Changed);
    if (refresh.Pending) {
        // A journal's end was being written: look again once the write is done.
        QTimer::singleShot(1000, this, [this] { reloadTimer_.start(); });
    }
}

// Common end of the readings and of closing a journal. The watches are renewed even when no row
// changed, because a file may have been replaced by a new one with the same content.
void TJournalWindow::AfterReading(bool changed) {
    WatchJournals();
    if (changed) {
        UpdateCrosswords();
        UpdateComputers();
        UpdateGroups();
        SizeColumns();
    }
    // Needed without a change too: the busy timer may have left its own text in the status line.
    UpdateStatus();
}

void TJournalWindow::SizeColumns() {
    // Columns fit what they hold, on every reading: a journal that was empty or missing at first
    // gets its columns sized once it has rows. Texts of a known form are measured by their widest
    // form.
    QHeaderView* header = view_->horizontalHeader();
    const QFontMetrics metrics(view_->font());
    // horizontalAdvance() measures bare text, so the margins of a cell are added on both sides,
    // with 12 pixels to spare.
    const int padding = 2 * view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        const TAttemptColumn& kind = AttemptColumn(column);
        const QAbstractItemView* items = view_; // where sizeHintForColumn is public
        // At least as wide as the column's title, even when the table has no rows.
        int width = std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
        // Columns of free text have no widest form and rely on the rows looked at. For the others
        // the form makes up for rows that were not.
        if (kind.WidestForm != nullptr) {
            width = std::max(width, metrics.horizontalAdvance(QString::fromUtf8(kind.WidestForm)) +
                                        padding);
        }
        // The cap is applied last and wins over the content: a width of 400 with a cap of 250
        // becomes 250. Zero means no cap.
        if (kind.WidestAtFirst > 0) {
            width = std::min(width, kind.WidestAtFirst);
        }
        header->resizeSection(column, width);
    }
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
    // The sources are the single journals; the opened paths further down may also be folders, or
    // not exist yet.
    for (const reading::TJournalSource& source : table_->Journals().Sources) {
        const QFileInfo info(toolkit::ScreenPath(source.Path));
        // A journal that is missing now can't be watched itself; its folder tells when it appears.
        if (info.isFile()) {
            files << info.absoluteFilePath();
        }
        if (info.absoluteDir().exists()) {
            folders << info.absolutePath();
        }
    }
    for (const std::string& path : table_->OpenedPaths()) {
        // A journal, or even its folder, that does not exist yet: watch the nearest folder that
        // does, and follow down as the trainer makes them.
        const QFileInfo info(toolkit::ScreenPath(path));
        QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        // For /class/room1/a.dat, when only /class exists, the climb goes from /class/room1 to
        // /class and stops. The second condition ends it at a root, whose absolutePath() is the
        // root itself.
        while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder) {
            folder = QFileInfo(folder).absolutePath();
        }
        folders << folder;
    }
    // Journals from one folder share a single watch on it.
    files.removeDuplicates();
    folders.removeDuplicates();
    // The climb can end at a root that isn't there, such as a drive taken out, and a folder may
    // have gone since it was looked at.
    folders.erase(std::remove_if(folders.begin(), folders.end(),
                                 [](const QString& folder) { return !QFileInfo(folder).isDir(); }),
                  folders.end());
    // Guarded, as the removals above are, because the watcher complains of an empty list.
    if (!files.isEmpty()) {
        watcher_->addPaths(files);
    }
    if (!folders.isEmpty()) {
        watcher_->addPaths(folders);
    }
}

namespace {

// The names in alphabetical order after the choice of all; the chosen one stays chosen, even
// while none of the journals that named it is open.
void FillChoices(QComboBox* box, QStringList names, const QString& all) {
    // Read before the box is cleared. Index 0 is the choice of all and is no name, so it isn't
    // carried over as one.
    const QString chosen = box->currentIndex() > 0 ? box->currentText() : QString();
    if (!chosen.isEmpty()) {
        names << chosen;
    }
    names.removeDuplicates();
    names.sort(Qt::CaseInsensitive);
    // Clearing and refilling would emit currentIndexChanged several times, and each would run
    // ApplyFilters, though the choice ends as it was.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(all);
    box->addItems(names);
    // Always found, since the chosen name was added above. With B chosen, the names C, A, A give
    // the choice of all, then A, B, C, and index 2 is set.
    box->setCurrentIndex(chosen.isEmpty() ? 0 : box->findText(chosen));
}

} // namespace

// Passes one name for each source, repeats included; FillChoices leaves each name once.
void TJournalWindow::UpdateCrosswords() {
    QStringList crosswords;
    for (std::uint32_t source = 0; source < table_->Journals().Sources.size(); ++source) {
        crosswords << table_->SourceCrossword(source);
    }
    FillChoices(crosswordFilter_, crosswords, QStringLiteral("все кроссворды"));
}

void TJournalWindow::UpdateComputers() {
    QStringList computers;
    for (std::uint32_t source = 0; source < table_->Journals().Sources.size(); ++source) {
        computers << table_->SourceComputer(source);
    }
    FillChoices(computerFilter_, computers, QStringLiteral("все компьютеры"));
}

void TJournalWindow::UpdateGroups() {
    // The groups of the journals in alphabetical order, each once however its case was typed;
    // the chosen one stays chosen.
    const QByteArray chosen = groupFilter_->currentData().toByteArray();
    const bool wasChosen = groupFilter_->currentIndex() > 0;
    const reading::TSelectionKeys& keys = table_->Keys();
    const QSignalBlocker blocker(groupFilter_);
    groupFilter_->clear();
    groupFilter_->addItem(QStringLiteral("все группы"));
    // The bytes go along with the text, because ApplyFilters hands them to the filter without
    // converting them back.
    for (const std::string& group : keys.Groups) {
        groupFilter_->addItem(QString::fromStdString(text::Windows1251ToUtf8(group)),
                              QByteArray(group.data(), static_cast<qsizetype>(group.size())));
    }
    // Looked up by the shown text regardless of case, not by the bytes: a new reading may bring
    // the same group typed in another case. The item found then supplies its own bytes to the
    // filter. The search starts at 1 to pass over the choice of all.
    if (wasChosen) {
        int index = -1;
        for (int i = 1; i < groupFilter_->count(); ++i) {
            if (groupFilter_->itemText(i).compare(
                    QString::fromStdString(text::Windows1251ToUtf8(chosen.toStdString())),
                    Qt::CaseInsensitive) == 0) {
                index = i;
            }
        }
        if (index > 0) {
            groupFilter_->setCurrentIndex(index);
        } else {
            // The group has gone from the journals: keep it chosen, with nothing in it.
            groupFilter_->addItem(
                QString::fromStdString(text::Windows1251ToUtf8(chosen.toStdString())), chosen);
            groupFilter_->setCurrentIndex(groupFilter_->count() - 1);
        }
    }

    // Once the box is checked the range belongs to the teacher, and readings no longer move it.
    if (!dateFilter_->isChecked()) {
        // Offer the range of the journals' dates.
        const auto date = [](const reading::TCalendarDate& day) {
            return QDate(day.Year, day.Month, day.Day);
        };
        const QDate firstDate = keys.FirstDate.Valid() ? date(keys.FirstDate) : QDate();
        const QDate lastDate = keys.LastDate.Valid() ? date(keys.LastDate) : QDate();
        // Otherwise each setDate() would run ApplyFilters in the middle of this update.
        const QSignalBlocker fromBlocker(dateFrom_);
        const QSignalBlocker toBlocker(dateTo_);
        // Journals without a valid date leave the edits as they are.
        if (firstDate.isValid()) {
            dateFrom_->setDate(firstDate);
            dateTo_->setDate(lastDate);
        }
    }
}

// Builds the whole filter afresh from the controls at each change, so nothing is carried over from
// the one before. A control that isn't in use leaves its field at the default of TFilter.
// FilterText tests the same conditions, so a new filter has to be added to both.
void TJournalWindow::ApplyFilters() {
    TAttemptFilterModel::TFilter filter;
    if (crosswordFilter_->currentIndex() > 0) {
        filter.Crossword = crosswordFilter_->currentText();
    }
    if (computerFilter_->currentIndex() > 0) {
        filter.Computer = computerFilter_->currentText();
    }
    if (groupFilter_->currentIndex() > 0) {
        // The stored bytes, not the shown text.
        filter.Group = groupFilter_->currentData().toByteArray().toStdString();
    }
    // Equal dates are not reversed: they select that single day. With the box unchecked the dates
    // don't matter, and the warning stays hidden.
    const bool reversed = dateFilter_->isChecked() && dateFrom_->date() > dateTo_->date();
    if (dateFilter_->isChecked()) {
        filter.FirstDay = DayNumber(dateFrom_->date());
        filter.LastDay = DayNumber(dateTo_->date());
    }
    // Converted to Windows-1251, the encoding in which the journals' groups are kept as well.
    filter.Surname = text::Utf8ToWindows1251(surnameFilter_->text().toStdString());
    // A reversed range selects nothing: say why, instead of an empty table.
    dateProblem_->setVisible(reversed);
    // The summary isn't updated here: it follows from the reset of selection_, so it can't run
    // ahead of the rows.
    selection_->SetFilter(std::move(filter));
}

// The rows that pass the filter, as row numbers of table_. The rows highlighted in the view play
// no part here; CopySelection is the one that uses those.
std::vector<int> TJournalWindow::SelectedRows() const {
    return selection_->SelectedRows();
}

// The text and the chart come from one summary of the same rows, so their figures agree.
void TJournalWindow::UpdateSummary() {
    const TSelectionSummary summary = TSelectionSummary::Of(table_->Journals(), SelectedRows());
    summary_->setText(summary.Text());
    chart_->SetCounts(summary.GradeCounts);
}

QString TJournalWindow::SummaryText() const {
    return summary_->text();
}

void TJournalWindow::UpdateStatus() {
    const TJournalStatus status = TJournalStatus::Of(table_->Journals());
    files_->setText(status.FilesHtml);
    files_->setToolTip(status.Paths);
    status_->setText(status.Line);
    // An empty style takes away the colour left by an earlier problem or failure.
    status_->setStyleSheet(status.Problems ? QStringLiteral("color: #800000") : QString());
}

// Says the filter in words for reports and print, for example "группа 5; фамилия начинается с
// «Ив»". With no filter set the text is empty, which BuildReport prints as "все попытки".
QString TJournalWindow::FilterText() const {
    QStringList parts;
    if (crosswordFilter_->currentIndex() > 0) {
        parts << QStringLiteral("кроссворд «%1»").arg(crosswordFilter_->currentText());
    }
    if (computerFilter_->currentIndex() > 0) {
        parts << QStringLiteral("компьютер «%1»").arg(computerFilter_->currentText());
    }
    if (groupFilter_->currentIndex() > 0) {
        parts << QStringLiteral("группа %1").arg(groupFilter_->currentText());
    }
    if (dateFilter_->isChecked()) {
        parts << QStringLiteral("даты с %1 по %2")
                     .arg(dateFrom_->date().toString(QStringLiteral("dd.MM.yyyy")),
                          dateTo_->date().toString(QStringLiteral("dd.MM.yyyy")));
    }
    if (!surnameFilter_->text().isEmpty()) {
        parts << QStringLiteral("фамилия начинается с «%1»").arg(surnameFilter_->text());
    }
    return parts.join(QStringLiteral("; "));
}

// A picture of the chart as it stands on the screen, so its proportions are those of the widget;
// BuildReport scales it by them.
QImage TJournalWindow::ChartImage() const {
    return chart_->grab().toImage();
}

void TJournalWindow::ExportTo(const QString& path) {
    WriteExport(path, *table_, SelectedRows());
}

void TJournalWindow::ShowGradeSheet() {
    TGradeSheetDialog dialog(reading::BuildGradeSheet(table_->Journals(), SelectedRows()),
                             FilterText(), this);
    dialog.exec();
}

void TJournalWindow::ShowQuestionStatistics() {
    const std::vector<int> rows = SelectedRows();
    TReportDialog dialog(QuestionReportOf(table_->Journals(), rows, crosswordFiles_, FilterText()),
                         QStringLiteral("Вопросы"), this);
    // The handler may hold `dialog` by reference because the button works only while exec() below
    // keeps this function, and so the dialog, alive.
    dialog.AddButton(QStringLiteral("&Кроссворд для вопросов..."),
                     QStringLiteral("openCrosswordForClues"), [this, &dialog, rows] {
                         const QString file = QFileDialog::getOpenFileName(
                             &dialog, QStringLiteral("Файл кроссворда"), QString(),
                             QStringLiteral("Кроссворды (*.ipuz *.puz);;Все файлы (*)"));
                         if (file.isEmpty()) {
                             return;
                         }
                         // The new file is added to a copy: if building the report throws, the
                         // assignment at the end isn't reached and crosswordFiles_ stays as it
                         // was. Files that are kept serve the next opening of the dialog too.
                         std::vector<std::string> files = crosswordFiles_;
                         files.push_back(file.toStdString());
                         // A file that is no crossword is refused here and not kept.
                         dialog.SetTable(
                             QuestionReportOf(table_->Journals(), rows, files, FilterText()));
                         crosswordFiles_ = std::move(files);
                     });
    dialog.exec();
}

void TJournalWindow::SavePdf(const QString& path) {
    WritePdf(path, *table_, SelectedRows(), ChartImage(), FilterText());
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
    // The case of the ending doesn't matter: a name ending in .XLSX is left alone, while "оценки"
    // becomes "оценки.csv" for CSV. The message below tells of the addition, as the file's name
    // then differs from the one typed.
    const bool added = !path.endsWith(suffix, Qt::CaseInsensitive);
    if (added) {
        path += suffix;
    }
    // If this throws, the message of success is not shown.
    ExportTo(path);
    QString done = QStringLiteral("Выгружено строк: %1 в %2")
                       .arg(SelectedRows().size())
                       .arg(QDir::toNativeSeparators(path));
    if (added) {
        done += QStringLiteral(" (к имени добавлено \"%1\")").arg(suffix);
    }
    statusBar()->showMessage(done, 15000);
}

void TJournalWindow::PrintDialog() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog writes the chosen printer and settings into `printer`; the report then sets
    // landscape itself, whatever was picked there.
    if (dialog.exec() == QDialog::Accepted) {
        PrintReport(printer, *table_, SelectedRows(), ChartImage(), FilterText());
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

// Lets in whatever carries URLs; dropEvent sorts out which of them are journals.
void TJournalWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void TJournalWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    QStringList refused;
    // Takes each dropped item by itself: a.dat, b.xlsx and a folder dropped together open a.dat
    // and the folder, and name b.xlsx in the status bar. Links that aren't local files are passed
    // over without a message.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (!url.isLocalFile()) {
            continue;
        }
        // A workbook or any other file is no journal: refused by its name, not read as lines.
        const QFileInfo info(url.toLocalFile());
        if (info.isDir() ||
            info.suffix().compare(QStringLiteral("dat"), Qt::CaseInsensitive) == 0) {
            paths << url.toLocalFile();
        } else {
            refused << info.fileName();
        }
    }
    if (!refused.isEmpty()) {
        statusBar()->showMessage(QStringLiteral("Не журналы (журнал — файл .dat), не открыты: %1")
                                     .arg(refused.join(QStringLiteral(", "))),
                                 15000);
    }
    // A drop without a single journal or folder is not accepted and starts no reading.
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        // An event handler has no connection to wrap in WithErrorBox, so the call is run through
        // RunHandler on the spot.
        toolkit::RunHandler([&] { OpenPaths(paths); });
    }
}

bool TJournalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == splitter_ && event->type() == QEvent::Resize) {
        // Once the splitter has shared out the new height: the table keeps two thirds of it.
        const auto* resize = static_cast<QResizeEvent*>(event);
        // Only a loss of height matters; when the window grows, the stretch factors give the gain
        // to the table.
        if (resize->oldSize().height() > resize->size().height()) {
            // The filter sees the event before the splitter does. The zero timer puts the work off
            // until the splitter has laid out its panes, so sizes() gives the new shares.
            QTimer::singleShot(0, this, [this] {
                // The handle takes no part in the shares. With 600 pixels left the table gets at
                // least 400 and the summary the other 200; a table that already has more is left
                // as it is.
                const int height = splitter_->height() - splitter_->handleWidth();
                const int tableLeast = height * 2 / 3;
                if (splitter_->sizes().value(0) < tableLeast) {
                    splitter_->setSizes({tableLeast, height - tableLeast});
                }
            });
        }
        // The splitter still has to handle the resize itself.
        return false;
    }
    if (watched == view_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the ShortcutOverride makes Qt send the keys on as a KeyPress instead of
        // looking for a shortcut. Copying waits for that KeyPress, so it happens once.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            CopySelection();
        }
        // Stops the event here, or the view would go on to put its single cell on the clipboard.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TJournalWindow::CopySelection() const {
    // The selected rows as tab-separated text with a title line: Excel pastes it as a table.
    std::vector<int> rows;
    // These are rows of the sorted and filtered view, in the order they were highlighted, hence
    // the sort below to restore the order on the screen.
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    // With nothing highlighted the clipboard keeps what it had.
    if (rows.empty()) {
        return;
    }
    QStringList lines;
    QStringList titles;
    for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
        titles << TAttemptTableModel::ColumnTitle(column);
    }
    lines << titles.join(QLatin1Char('\t'));
    for (int row : rows) {
        QStringList cells;
        for (int column = 0; column < TAttemptTableModel::ColumnCount; ++column) {
            // The row is translated to table_ only here: the sort above needs the view's numbers,
            // CellText the table's.
            QString text = table_->CellText(selection_->SourceRow(row), column);
            // A tab inside a cell would push the rest of the row one column to the right when
            // pasted.
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
            cells << text;
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // Lines end in CR LF, the last one too, so each row is a complete line of text.
    QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) +
                                          QStringLiteral("\r\n"));
}

} // namespace viewer
