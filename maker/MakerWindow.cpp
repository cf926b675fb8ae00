/*
 * Builds the crossword maker's main window, with an editable word table on one side and the
 * laid-out grid on the other, and carries words from the table into a draft that can be saved,
 * exported to PDF or printed. Table rows are read by TableRows, checked by ValidateRows, laid out
 * on a worker thread or kept from the former layout, and then held in draft_ with the matching
 * list in laidOutWords_. Placements refer to words by their index in laidOutWords_, so the two are
 * replaced together; hasDraft_ says whether they count. Button handlers run inside ShowFailures,
 * which turns exceptions into message boxes. modified_ follows unsaved work and decides whether
 * closing the window asks first.
 */
#include "maker/MakerWindow.h"

#include "maker/FileErrorText.h"
#include "maker/GridView.h"
#include "maker/Worksheet.h"
#include "maker/core/CrosswordImport.h"
#include "maker/core/IpuzWriter.h"
#include "maker/core/LayoutEdit.h"
#include "maker/core/LayoutSearch.h"
#include "maker/core/ProblemText.h"
#include "maker/core/WordListReader.h"
#include "maker/core/WordListWriter.h"
#include "maker/core/WorkbookListReader.h"
#include "puzzle/CrosswordFile.h"
#include "puzzle/PuzFile.h"
#include "text/Utf8.h"
#include "toolkit/WholeFile.h"
#include "toolkit/WorkArea.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

namespace maker {

namespace {

// The least number of rows, not just the first: opening a file or removing a word also brings the
// table back up to it.
constexpr int InitialRows = 15;
// Lay-out stops after this many seconds on a very slow machine; on this one the step budget
// ends it within about a second.
constexpr double LayoutTimeLimitSeconds = 8;

// RefusedRow marks rows that ValidateRows reported a problem for, UnplacedRow marks valid words
// the current draft has no place for.
const QColor RefusedRow(255, 220, 220);
const QColor UnplacedRow(255, 244, 200);

// The parent owns the button. The name goes through QLatin1String, so it has to stay plain Latin
// text; the visible text may be in any script.
QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The core code keeps text as UTF-8 in std::string, and fromStdString decodes exactly that.
QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// A grid the trainer cannot show whole at its window's size is worth knowing before it is saved.
QString GridSizeWarning(const TLayoutScore& score) {
    // The longer side decides: a 12×17 grid is measured as 17. The warning starts with a space
    // because callers append it to a finished sentence.
    if (std::max(score.width, score.height) <= puzzle::kLargestGridShownWhole) {
        return QString();
    }
    return QStringLiteral(" Сетка больше %1×%1: в тренажёре её придётся прокручивать.")
        .arg(puzzle::kLargestGridShownWhole);
}

// Only builds the exception; the caller throws it. The text is stored as UTF-8, which is how
// ShowFailures reads it back.
std::runtime_error WriteFailure(const QString& path, const QString& reason) {
    return std::runtime_error(QStringLiteral("Не удалось записать файл «%1»: %2.")
                                  .arg(QDir::toNativeSeparators(path), reason)
                                  .toStdString());
}

} // namespace

// Both sides must be built before AddShortcuts, which takes the button pointers as they are at
// that moment.
TMakerWindow::TMakerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("makerWindow"));
    setWindowTitle(QStringLiteral("Конструктор кроссвордов"));
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // Built in the order Tab goes through them: the words, then the grid.
    QWidget* words = BuildWordSide(central);
    QWidget* grid = BuildGridSide(central);
    auto* splitter = new QSplitter(central);
    splitter->addWidget(words);
    splitter->addWidget(grid);
    // Equal factors share out later resizing evenly; the starting widths come from setSizes below.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // The clues need the room: the table gets the larger part.
    splitter->setSizes({620, 480});
    auto* mainLayout = new QVBoxLayout(central);
    mainLayout->addWidget(splitter);
    AddShortcuts();
    toolkit::FitToWorkArea(this, QSize(1100, 680));
}

// Creates the title and author fields, the word table and its buttons, and returns them in one
// panel. Everything is created as a child of the central widget, and the layouts then move it into
// the panel.
QWidget* TMakerWindow::BuildWordSide(QWidget* central) {
    titleField_ = new QLineEdit(central);
    titleField_->setObjectName(QStringLiteral("titleField"));
    titleField_->setPlaceholderText(QStringLiteral("например, Антибиотики"));
    authorField_ = new QLineEdit(central);
    authorField_->setObjectName(QStringLiteral("authorField"));
    auto* details = new QFormLayout;
    // Given a text label with an ampersand, the form layout makes the field its buddy, so the
    // mnemonic key puts the focus in the field.
    details->addRow(QStringLiteral("&Название:"), titleField_);
    details->addRow(QStringLiteral("&Автор:"), authorField_);
    // Made between the fields and the buttons so that Tab reaches the table there. It also sets
    // table_, which the layout below needs.
    BuildWordTable(central);

    openButton_ = MakeButton(QStringLiteral("&Открыть…"), "openButton", central);
    openButton_->setToolTip(
        QStringLiteral("Список слов (.csv, .txt, .xlsx) или кроссворд (.ipuz, .puz)"));
    auto* saveListButton =
        MakeButton(QStringLiteral("Сохранить с&писок…"), "saveListButton", central);
    removeButton_ = MakeButton(QStringLiteral("&Удалить слово"), "removeButton", central);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(openButton_);
    tableButtons->addWidget(saveListButton);
    tableButtons->addWidget(removeButton_);
    tableButtons->addStretch();
    auto* hint = new QLabel(QStringLiteral("Ответ — одно слово из букв. Ячейки из таблицы "
                                           "Excel или LibreOffice можно вставить (Ctrl+V)."),
                            central);
    hint->setWordWrap(true);
    connect(openButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { AskOpenList(); }); });
    connect(saveListButton, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { AskSaveList(); }); });
    connect(removeButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { RemoveCurrentWord(); }); });

    auto* left = new QWidget(central);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(details);
    leftLayout->addWidget(table_, 1);
    leftLayout->addWidget(hint);
    leftLayout->addLayout(tableButtons);
    return left;
}

// Creates the table with no rows and lets SetRowCount add them, since that is where each row gets
// its read-only note cell.
void TMakerWindow::BuildWordTable(QWidget* central) {
    table_ = new QTableWidget(0, 3, central);
    table_->setObjectName(QStringLiteral("wordTable"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Ответ"), QStringLiteral("Вопрос"), QStringLiteral("Замечание")});
    table_->horizontalHeader()->setSectionResizeMode(AnswerColumn, QHeaderView::Interactive);
    table_->horizontalHeader()->setSectionResizeMode(ClueColumn, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(NoteColumn, QHeaderView::Interactive);
    table_->setColumnWidth(AnswerColumn, 140);
    table_->setColumnWidth(NoteColumn, 160);
    table_->setWordWrap(true);
    // Lets eventFilter see the paste key before the table handles it.
    table_->installEventFilter(this);
    SetRowCount(InitialRows);
    // A new empty row whenever the last one is filled. A changed clue of a laid-out word goes
    // into the crossword as it stands; a changed answer waits for "Составить".
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Notes are written by the program, so a change there is neither unsaved work nor input
        // for the crossword.
        if (item->column() == NoteColumn) {
            return;
        }
        modified_ = true;
        // With 15 rows, typing into row index 14 makes a sixteenth. SetRowCount blocks the table's
        // signals, so this handler is not entered again from there.
        if (item->row() == table_->rowCount() - 1 && !item->text().isEmpty()) {
            SetRowCount(table_->rowCount() + 1);
        }
        if (hasDraft_ && item->column() == ClueColumn) {
            for (std::size_t word = 0; word < laidOutWords_.size(); ++word) {
                if (laidOutWords_[word].line - 1 == item->row()) {
                    laidOutWords_[word].clue = item->text().trimmed().toStdString();
                    // The draft was built from laidOutWords_ in the same order, so one index
                    // serves both. Both copies are updated because MoveChosenWord rebuilds the
                    // draft from laidOutWords_ and would otherwise bring the old clue back.
                    draft_.SetClue(static_cast<int>(word), laidOutWords_[word].clue);
                }
            }
        }
    });
}

// Creates the buttons, the grid view and the two labels under it. ConnectGridButtons comes after
// them because it uses the buttons and gridView_.
QWidget* TMakerWindow::BuildGridSide(QWidget* central) {
    layoutButton_ = MakeButton(QStringLiteral("&Составить"), "layoutButton", central);
    variantButton_ = MakeButton(QStringLiteral("&Ещё вариант"), "variantButton", central);
    saveButton_ = MakeButton(QStringLiteral("Со&хранить .ipuz…"), "saveButton", central);
    printButton_ = MakeButton(QStringLiteral("&Печать…"), "printButton", central);
    pdfButton_ = MakeButton(QStringLiteral("В &PDF…"), "pdfButton", central);
    keyCheck_ = new QCheckBox(QStringLiteral("и &ответы"), central);
    keyCheck_->setObjectName(QStringLiteral("keyCheck"));
    keyCheck_->setToolTip(QStringLiteral("Печатать и сохранять в PDF лист с ответами на отдельной "
                                         "странице"));
    moveButton_ = MakeButton(QStringLiteral("&Другое место"), "moveButton", central);
    moveButton_->setToolTip(QStringLiteral("Щёлкните слово в сетке, затем нажмите эту кнопку"));
    layoutButton_->setDefault(true);
    auto* gridButtons = new QHBoxLayout;
    for (QPushButton* button :
         {layoutButton_, variantButton_, moveButton_, saveButton_, printButton_, pdfButton_}) {
        gridButtons->addWidget(button);
    }
    gridButtons->addWidget(keyCheck_);
    gridButtons->addStretch();
    gridView_ = new TGridView(central);
    statusLabel_ = new QLabel(QStringLiteral("Заполните таблицу и нажмите «Составить»."), central);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setWordWrap(true);
    unplacedLabel_ = new QLabel(central);
    unplacedLabel_->setObjectName(QStringLiteral("unplacedLabel"));
    unplacedLabel_->setWordWrap(true);
    ConnectGridButtons();

    auto* right = new QWidget(central);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(gridButtons);
    rightLayout->addWidget(gridView_, 1);
    rightLayout->addWidget(statusLabel_);
    rightLayout->addWidget(unplacedLabel_);
    return right;
}

// Connects each button to its action through ShowFailures. The buttons disabled at the end are
// enabled again in two places: moveButton_ by ShowChosenWord, the others by EnableDraftButtons.
void TMakerWindow::ConnectGridButtons() {
    connect(layoutButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { LayOutWords(); }); });
    connect(variantButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { NextVariant(); }); });
    connect(moveButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { MoveChosenWord(); }); });
    // The inner lambda may take row and column by reference because ShowFailures runs it before
    // returning.
    connect(gridView_, &TGridView::CellClicked, this,
            [this](int row, int column) { ShowFailures([&] { ChooseWordAt(row, column); }); });
    connect(saveButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { AskSaveIpuz(); }); });
    connect(printButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { Print(); }); });
    connect(pdfButton_, &QPushButton::clicked, this,
            [this] { ShowFailures([this] { AskSavePdf(); }); });
    // Nothing to show, move, save or print before a crossword is laid out.
    for (QPushButton* button :
         {variantButton_, moveButton_, saveButton_, printButton_, pdfButton_}) {
        button->setEnabled(false);
    }
}

void TMakerWindow::AddShortcuts() {
    // The usual keys of a document program; a key does what its button does when that is enabled.
    const auto shortcut = [this](const QKeySequence& keys, QPushButton* button) {
        // The action belongs to the window, so the key works wherever the focus is inside it. The
        // button is the connection's context, so the connection ends with the button.
        auto* action = new QAction(this);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, button, [button] {
            if (button->isEnabled()) {
                button->click();
            }
        });
        addAction(action);
        // Adds the key to the tooltip: a button that has one gets "text (Ctrl+O)", one without
        // gets only the part in brackets. NativeText spells the key as the platform does.
        button->setToolTip(
            (button->toolTip().isEmpty() ? QString() : button->toolTip() + QLatin1Char(' ')) +
            QLatin1Char('(') + keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
    };
    shortcut(QKeySequence(QStringLiteral("Ctrl+Return")), layoutButton_);
    shortcut(QKeySequence::Open, openButton_);
    shortcut(QKeySequence::Save, saveButton_);
    shortcut(QKeySequence::Print, printButton_);
}

// Runs the handler at once and shows the text of a std::exception in a message box. Exceptions
// must be stopped here, since Qt does not support them passing through its event loop. The text of
// what() has to be UTF-8.
void TMakerWindow::ShowFailures(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        QMessageBox::critical(this, windowTitle(), QString::fromUtf8(failure.what()));
    }
}

// Grows or shrinks the table and gives each new row a note item that can be selected but not
// edited. ShowNotes uses that item without a null check, so rows must be added through here.
void TMakerWindow::SetRowCount(int rows) {
    // setItem would otherwise emit itemChanged and run the handler that reacts to typing.
    const QSignalBlocker blocker(table_);
    const int old = table_->rowCount();
    table_->setRowCount(rows);
    // Only rows beyond the old count get an item, so existing notes stay; when the table shrinks
    // the loop does not run.
    for (int row = old; row < rows; ++row) {
        auto* note = new QTableWidgetItem;
        note->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        table_->setItem(row, NoteColumn, note);
    }
}

std::vector<TSourceRow> TMakerWindow::TableRows() const {
    std::vector<TSourceRow> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        // A cell nobody has written to has no item, so null is read as empty text.
        const QTableWidgetItem* answer = table_->item(row, AnswerColumn);
        const QTableWidgetItem* clue = table_->item(row, ClueColumn);
        const QString answerText = answer != nullptr ? answer->text() : QString();
        const QString clueText = clue != nullptr ? clue->text() : QString();
        if (answerText.trimmed().isEmpty() && clueText.trimmed().isEmpty()) {
            continue;
        }
        rows.push_back(TSourceRow{row + 1, answerText.toStdString(), clueText.toStdString()});
    }
    return rows;
}

// Clears the old colours, tooltips and notes, then marks the rows with problems and after them the
// unplaced words. The unplaced words come from draft_, so draft_ and hasDraft_ must already match
// the table when this is called.
void TMakerWindow::ShowNotes(const TWordList& list) {
    // Setting a background or tooltip also counts as a change of the item; without the blocker,
    // marking rows would set modified_.
    const QSignalBlocker blocker(table_);
    for (int row = 0; row < table_->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            if (QTableWidgetItem* item = table_->item(row, column)) {
                item->setBackground(QBrush());
                item->setToolTip(QString());
            }
        }
        table_->item(row, NoteColumn)->setText(QString());
    }
    const auto mark = [this](int row, const QString& note, const QColor& colour) {
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = table_->item(row, column);
            // An empty cell has no item to carry the colour, so one is made to let the whole row
            // be tinted.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table_->setItem(row, column, item);
            }
            item->setBackground(colour);
            item->setToolTip(note);
        }
        table_->item(row, NoteColumn)->setText(note);
    };
    for (const TRowProblem& problem : list.problems) {
        if (problem.line > 0) {
            mark(problem.line - 1, FromUtf8(ProblemReason(problem, TLanguage::Russian)),
                 RefusedRow);
        }
    }
    if (hasDraft_) {
        for (const TWordEntry& word : draft_.Unplaced()) {
            mark(word.line - 1, QStringLiteral("не пересекается с другими словами — не вошло"),
                 UnplacedRow);
        }
    }
}

// Reads the table anew and replaces the draft. KeepWhatStands first tries to fit the changed list
// to the present layout; a new search runs when that gives nothing, when there is no draft, or
// when a new layout was asked for.
void TMakerWindow::BuildLayout(TLayoutKind kind) {
    const TWordList list = ValidateRows(TableRows());
    std::vector<std::u32string> answers;
    for (const TWordEntry& word : list.words) {
        answers.push_back(word.answer);
    }
    QString kept;
    // Without a usable word, or with more than MaxWordCount, the draft is dropped. The steps at
    // the end still run and clear the grid, disable the buttons and show the reasons.
    if (answers.empty() || list.words.size() > static_cast<std::size_t>(MaxWordCount)) {
        hasDraft_ = false;
    } else {
        std::optional<TLayout> layout;
        if (kind == TLayoutKind::KeepWhatStands && hasDraft_) {
            // KeepLayout gets the old answers along with the old layout, because its placements
            // are indexes into that old list.
            std::vector<std::u32string> before;
            for (const TWordEntry& word : laidOutWords_) {
                before.push_back(word.answer);
            }
            layout = KeepLayout(before, draft_.Layout(), answers);
            kept = layout ? QStringLiteral("Слова, что уже стояли, остались на местах. ")
                          : QStringLiteral("Прежняя раскладка распалась бы на части: слова "
                                           "разложены заново. ");
        }
        if (!layout) {
            layout = LayOutAside(answers);
        }
        // An empty result here means the user cancelled. No member has been changed yet in this
        // method, so the former draft, its words and the choice stay together.
        if (!layout) {
            statusLabel_->setText(QStringLiteral("Раскладка отменена; кроссворд прежний."));
            return;
        }
        draft_ = TCrosswordDraft(list.words, *layout);
        hasDraft_ = true;
        // Placements index this list, so it has to change together with draft_.
        laidOutWords_ = list.words;
    }
    // The old index may mean another word in the new list, so the choice is dropped before
    // ShowChosenWord redraws the highlight.
    chosenWord_ = -1;
    modified_ = true;
    ShowChosenWord();
    ShowNotes(list);
    gridView_->SetDraft(hasDraft_ ? &draft_ : nullptr);
    EnableDraftButtons();
    ShowLayoutStatus(list, kept);
}

// Puts together the status line: what was kept, the figures of the draft, the problems of the
// whole list, and the number of refused rows. Pieces bring their own leading or trailing space,
// and the final trim removes what is left at the ends.
void TMakerWindow::ShowLayoutStatus(const TWordList& list, const QString& kept) {
    QString status = kept;
    if (hasDraft_) {
        const TLayoutScore& score = draft_.Layout().score;
        status +=
            QStringLiteral("Вариант %1: размещено слов %2 из %3, пересечений %4, сетка %5×%6.")
                .arg(seed_)
                .arg(score.placed)
                .arg(list.words.size())
                .arg(score.crossings)
                .arg(score.width)
                .arg(score.height);
        status += GridSizeWarning(score);
    }
    int refusedRows = 0;
    for (const TRowProblem& problem : list.problems) {
        // Problems of the whole list are written out in full; those of single rows are only
        // counted, as their reasons stand in the table.
        if (problem.line == 0) {
            status += QLatin1Char(' ') + FromUtf8(ProblemReason(problem, TLanguage::Russian)) +
                      QLatin1Char('.');
        } else {
            ++refusedRows;
        }
    }
    if (refusedRows > 0) {
        status +=
            QStringLiteral(" Строк с замечаниями: %1 — они не вошли в кроссворд.").arg(refusedRows);
    }
    statusLabel_->setText(status.trimmed());
    QStringList unplaced;
    if (hasDraft_) {
        for (const TWordEntry& word : draft_.Unplaced()) {
            unplaced << FromUtf8(text::EncodeUtf8(word.answer));
        }
    }
    unplacedLabel_->setText(unplaced.isEmpty() ? QString()
                                               : QStringLiteral("Не удалось разместить: %1.")
                                                     .arg(unplaced.join(QStringLiteral(", "))));
}

// Runs the search on a worker thread while a local event loop keeps the window alive, and returns
// only after that thread has ended. Gives an empty optional when the user cancels.
std::optional<TLayout> TMakerWindow::LayOutAside(const std::vector<std::u32string>& answers) {
    // Shared by the two threads, hence atomic: the window sets cancel and the search reads it,
    // while the search sets done and total and the timer reads them. total starts at 1 so that a
    // tick before the first report shows 0 percent.
    std::atomic<bool> cancel{false};
    std::atomic<int> done{0};
    std::atomic<int> total{1};
    TLayoutOptions options;
    options.seed = seed_;
    options.timeLimitSeconds = LayoutTimeLimitSeconds;
    options.cancelled = [&cancel] { return cancel.load(); };
    options.progress = [&done, &total](int restarts, int all) {
        total = all;
        done = restarts;
    };
    // Written only by the worker and read here only after wait(), so it needs no lock.
    TLayout layout;
    // The search runs on a thread of its own; the window keeps repainting, and the progress
    // dialog, modal to it, offers "Отмена".
    QProgressDialog progress(QStringLiteral("Слова раскладываются…"), QStringLiteral("Отмена"), 0,
                             100, this);
    progress.setObjectName(QStringLiteral("layoutProgress"));
    progress.setWindowTitle(QStringLiteral("Составить"));
    progress.setWindowModality(Qt::WindowModal);
    // A search that ends within 400 ms does not make the dialog flash up.
    progress.setMinimumDuration(400);
    // Otherwise the dialog would reset and hide itself on reaching 100 while the search might
    // still be finishing.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Only raises the flag. The loop below still waits for the thread, so cancelling takes effect
    // once the search has looked at the flag and returned.
    connect(&progress, &QProgressDialog::canceled, this, [&cancel] { cancel = true; });
    // The worker holds references to locals of this method, so the method must not be left while
    // the thread runs.
    std::unique_ptr<QThread> thread(
        QThread::create([&layout, &answers, &options] { layout = LayOut(answers, options); }));
    QEventLoop loop;
    // Connected before the thread starts. The signal is queued to this thread, so even a search
    // that ends before exec() still stops the loop.
    connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer ticks;
    ticks.setInterval(50);
    connect(&ticks, &QTimer::timeout, this, [&] {
        // For example, 30 restarts of 120 show as 25. The lower bound of 1 keeps a reported total
        // of 0 from dividing by zero.
        progress.setValue(100 * done / std::max(1, total.load()));
        emit layoutRunning();
    });
    thread->start();
    ticks.start();
    loop.exec();
    // finished is emitted just before the thread really ends; waiting here makes it right to read
    // layout and destroy the thread object.
    thread->wait();
    // The keys go back to the window the dialog stood over, with or without a window manager.
    if (progress.isVisible()) {
        progress.hide();
        activateWindow();
    }
    // Cancelling wins even if the search completed at the same moment, and its result is thrown
    // away.
    if (cancel) {
        return std::nullopt;
    }
    return layout;
}

// moveButton_ is left out because it also needs a chosen word; ShowChosenWord looks after it.
void TMakerWindow::EnableDraftButtons() {
    for (QPushButton* button : {variantButton_, saveButton_, printButton_, pdfButton_}) {
        button->setEnabled(hasDraft_);
    }
}

// Highlights the cells of the chosen word and enables moveButton_ when there are some. With
// chosenWord_ at -1, without a draft, or for an unplaced word, no placement matches, so the
// highlight is cleared and the button disabled.
void TMakerWindow::ShowChosenWord() {
    std::vector<QPoint> cells;
    for (const TPlacement& placement :
         hasDraft_ ? draft_.Layout().placements : std::vector<TPlacement>()) {
        if (placement.word != chosenWord_) {
            continue;
        }
        for (int i = 0; i < static_cast<int>(laidOutWords_[placement.word].answer.size()); ++i) {
            // QPoint takes x first, so the column precedes the row. A three-letter word across
            // from row 2, column 5 gives (5,2), (6,2) and (7,2).
            cells.emplace_back(placement.column +
                                   (placement.direction == TDirection::Across ? i : 0),
                               placement.row + (placement.direction == TDirection::Down ? i : 0));
        }
    }
    gridView_->SetHighlight(cells);
    moveButton_->setEnabled(!cells.empty());
}

// Finds the placed words that cover the clicked cell, makes one of them the choice and prepares
// for moving it. A click on a cell without a word keeps the former choice.
void TMakerWindow::ChooseWordAt(int row, int column) {
    std::vector<int> words;
    for (const TPlacement& placement : draft_.Layout().placements) {
        const int length = static_cast<int>(laidOutWords_[placement.word].answer.size());
        const bool across = placement.direction == TDirection::Across;
        if ((across && row == placement.row && column >= placement.column &&
             column < placement.column + length) ||
            (!across && column == placement.column && row >= placement.row &&
             row < placement.row + length)) {
            words.push_back(placement.word);
        }
    }
    if (words.empty()) {
        return;
    }
    // Clicking a crossing again switches between its two words. With words 3 and 7 there, the
    // first click chooses 3, the second 7, and the third 3 again, since 7 is not words[0].
    const bool switchOver = words.size() == 2 && words[0] == chosenWord_;
    chosenWord_ = switchOver ? words[1] : words[0];
    // The layout is remembered at the moment of choosing, and the places found for the former
    // choice are dropped. MoveChosenWord starts from this layout on every press, so its steps do
    // not build on one another.
    layoutBeforeMove_ = draft_.Layout();
    otherPlaces_.clear();
    nextPlace_ = 0;
    const TWordEntry& word = laidOutWords_[chosenWord_];
    table_->setCurrentCell(word.line - 1, AnswerColumn);
    statusLabel_->setText(QStringLiteral("Выбрано слово %1. «Другое место» переставит его.")
                              .arg(FromUtf8(text::EncodeUtf8(word.answer))));
    ShowChosenWord();
}

// Shows the next layout in which only the chosen word's place is in question. The alternatives are
// found once, on the first press after a choice, and later presses walk through them in a circle.
void TMakerWindow::MoveChosenWord() {
    if (chosenWord_ < 0) {
        return;
    }
    std::vector<std::u32string> answers;
    for (const TWordEntry& word : laidOutWords_) {
        answers.push_back(word.answer);
    }
    // ChooseWordAt empties the list, so an empty list means the places have not been looked for
    // yet. Once filled it holds at least the original layout.
    if (otherPlaces_.empty()) {
        otherPlaces_ = OtherPlaces(answers, layoutBeforeMove_, chosenWord_);
        // After the last other place the word comes back to where it was.
        otherPlaces_.push_back(layoutBeforeMove_);
    }
    const QString answer = FromUtf8(text::EncodeUtf8(laidOutWords_[chosenWord_].answer));
    // Only the original layout is in the list, so there is nowhere else to go and the draft stays
    // as it is.
    if (otherPlaces_.size() == 1) {
        statusLabel_->setText(
            QStringLiteral("Для слова %1 другого места нет: оно держит другие слова или ни с "
                           "чем больше не пересекается.")
                .arg(answer));
        return;
    }
    // With two other places the list has three layouts: presses show 1, 2 and 3, the third being
    // the original, and the fourth press gives index 3 % 3 = 0, the first again.
    const TLayout& layout = otherPlaces_[nextPlace_ % otherPlaces_.size()];
    ++nextPlace_;
    // The same word list in the same order is used again, so chosenWord_ still means the same word
    // and edited clues are carried over.
    draft_ = TCrosswordDraft(laidOutWords_, layout);
    modified_ = true;
    gridView_->SetDraft(&draft_);
    ShowChosenWord();
    statusLabel_->setText(QStringLiteral("Слово %1: место %2 из %3; пересечений %4, сетка %5×%6.")
                              .arg(answer)
                              .arg((nextPlace_ - 1) % otherPlaces_.size() + 1)
                              .arg(otherPlaces_.size())
                              .arg(layout.score.crossings)
                              .arg(layout.score.width)
                              .arg(layout.score.height));
}

// Decides between keeping the present layout and searching anew by comparing the valid answers in
// the table with those laid out.
void TMakerWindow::LayOutWords() {
    // A crossword with a few words changed keeps what stands (an opened crossword, a word added,
    // changed or removed); with the same words, or a list mostly new, "Составить" lays them out
    // anew.
    std::vector<std::u32string> laidOut;
    for (const TWordEntry& word : laidOutWords_) {
        laidOut.push_back(word.answer);
    }
    std::vector<std::u32string> now;
    for (const TWordEntry& word : ValidateRows(TableRows()).words) {
        now.push_back(word.answer);
    }
    const auto stays = std::count_if(now.begin(), now.end(), [&](const std::u32string& answer) {
        return std::find(laidOut.begin(), laidOut.end(), answer) != laidOut.end();
    });
    // At least half of the present words must have been there before: of 10 words, 5 old ones give
    // 10 >= 10 and the layout is kept, 4 give 8 and it is not. The comparison of lists minds
    // order, so moved rows count as a change. An emptied table also passes, and BuildLayout then
    // drops the draft.
    if (hasDraft_ && now != laidOut && 2 * static_cast<std::size_t>(stays) >= now.size()) {
        BuildLayout(TLayoutKind::KeepWhatStands);
        return;
    }
    // A fresh lay-out begins at variant 1 again, so NextVariant goes on with 2.
    seed_ = 1;
    BuildLayout(TLayoutKind::New);
}

// The seed is both what the search starts from and the number shown in the status line. The table
// is read again, so edits made since the last lay-out are taken in.
void TMakerWindow::NextVariant() {
    ++seed_;
    BuildLayout(TLayoutKind::New);
}

// Removes the table's current row, whether or not its word is in the crossword, and fills the
// table up to InitialRows.
void TMakerWindow::RemoveCurrentWord() {
    const int row = table_->currentRow();
    if (row < 0) {
        return;
    }
    table_->removeRow(row);
    modified_ = true;
    if (table_->rowCount() < InitialRows) {
        SetRowCount(InitialRows);
    }
    // The rows below have moved up, so the lines stored with the laid-out words no longer fit the
    // table; building from the table gives them new ones and keeps the other words in place where
    // possible.
    if (hasDraft_) {
        BuildLayout(TLayoutKind::KeepWhatStands);
    }
}

// Writes the pasted rows downwards from the current row, over what is there, and adds rows when
// the table is too short. Text that yields no rows changes nothing.
void TMakerWindow::PasteCells(const QString& text) {
    const TListReading reading = ReadPastedCells(text.toStdString());
    if (reading.rows.empty()) {
        return;
    }
    // One column goes into the current column; two or more fill answer and clue.
    const bool oneColumn = reading.separator == '\0';
    // Without a current cell the row is -1, so pasting starts at the top. For a single column the
    // clamp also keeps the text out of the notes, sending it to the clues instead.
    const int first = std::max(table_->currentRow(), 0);
    const int firstColumn =
        oneColumn ? std::clamp(table_->currentColumn(), 0, int(ClueColumn)) : AnswerColumn;
    // One more than the pasted rows need, so an empty row stays at the end: 4 rows pasted at index
    // 13 need 18, filling 13 to 16 and leaving 17 free.
    const int needed = first + static_cast<int>(reading.rows.size()) + 1;
    if (table_->rowCount() < needed) {
        SetRowCount(needed);
    }
    // The handler for typed changes is silenced here, which is why the extra row is added above
    // and modified_ is set by hand.
    const QSignalBlocker blocker(table_);
    modified_ = true;
    int row = first;
    for (const TSourceRow& source : reading.rows) {
        table_->setItem(row, firstColumn, new QTableWidgetItem(FromUtf8(source.answer).trimmed()));
        if (!oneColumn) {
            table_->setItem(row, ClueColumn, new QTableWidgetItem(FromUtf8(source.clue).trimmed()));
        }
        ++row;
    }
}

// Catches the platform's paste key on the table itself. While a cell is being edited the focus is
// in its editor, and pasting there works as in an ordinary text field.
bool TMakerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        ShowFailures([this] { PasteCells(QApplication::clipboard()->text()); });
        // Tells Qt the key is dealt with, so the table does not handle it as well.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Replaces the whole table with the given rows, leaving at least one empty row at the end. It does
// not touch the draft or modified_; the caller sets those.
void TMakerWindow::FillTable(const std::vector<TSourceRow>& rows) {
    {
        const QSignalBlocker blocker(table_);
        // Going through zero rows deletes the old items, and SetRowCount then makes a new note
        // cell for each row.
        table_->setRowCount(0);
    }
    SetRowCount(std::max(static_cast<int>(rows.size()) + 1, InitialRows));
    const QSignalBlocker blocker(table_);
    int row = 0;
    for (const TSourceRow& source : rows) {
        table_->setItem(row, AnswerColumn, new QTableWidgetItem(FromUtf8(source.answer).trimmed()));
        table_->setItem(row, ClueColumn, new QTableWidgetItem(FromUtf8(source.clue).trimmed()));
        ++row;
    }
}

// Opens a word list or a crossword. For a list, everything that can fail comes before FillTable,
// so an exception up to there leaves the table and the draft as they were.
void TMakerWindow::OpenList(const QString& path) {
    // A crossword file is read once, by the crossword reader.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ipuz") || suffix == QLatin1String("puz")) {
        OpenCrossword(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(
            QStringLiteral("Не удалось открыть файл «%1». %2")
                .arg(QDir::toNativeSeparators(path), FileErrorText(file, false))
                .toStdString());
    }
    // One byte over the limit is enough for a file that is too long to show itself as such,
    // without reading all of it.
    const QByteArray bytes = file.read(static_cast<qint64>(MaxListFileSize) + 1);
    // A .puz crossword under another extension is recognised by its content and passed on. The
    // file is closed first because OpenCrossword opens it again by path.
    if (puzzle::LooksLikePuz(std::string_view(bytes.constData(), std::size_t(bytes.size())))) {
        file.close();
        OpenCrossword(path);
        return;
    }
    const TListReading reading =
        ReadListFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A file that is no list leaves the table as it was.
    if (reading.rows.empty() && !reading.list.problems.empty()) {
        throw std::runtime_error(
            QStringLiteral("Файл «%1» не открыт: %2.")
                .arg(QDir::toNativeSeparators(path),
                     FromUtf8(ProblemReason(reading.list.problems.front(), TLanguage::Russian)))
                .toStdString());
    }
    FillTable(reading.rows);
    // A title already typed is kept. completeBaseName drops only the last extension, so
    // "cells.v2.csv" gives "cells.v2".
    if (titleField_->text().isEmpty()) {
        titleField_->setText(QFileInfo(path).completeBaseName());
    }
    // Dropped before ShowNotes, which would otherwise mark rows of the new list for unplaced words
    // of the old crossword.
    hasDraft_ = false;
    gridView_->SetDraft(nullptr);
    chosenWord_ = -1;
    ShowChosenWord();
    EnableDraftButtons();
    ShowNotes(ValidateRows(TableRows()));
    statusLabel_->setText(
        QStringLiteral("Список «%1»: %2; строк: %3.")
            .arg(QFileInfo(path).fileName(), FromUtf8(DetectionText(reading, TLanguage::Russian)))
            .arg(reading.rows.size()));
    unplacedLabel_->clear();
    // The table now equals the file, so closing the window need not ask.
    modified_ = false;
}

// Loads a crossword with its own layout: the words go into the table, the layout straight into the
// draft, and no search is run.
void TMakerWindow::OpenCrossword(const QString& path) {
    // Reading and importing come first, so an exception from either leaves the window's present
    // contents alone.
    const TImportedCrossword imported =
        ImportCrossword(puzzle::ReadCrosswordFile(QDir::toNativeSeparators(path).toStdString()));
    {
        const QSignalBlocker blocker(table_);
        table_->setRowCount(0);
    }
    SetRowCount(std::max(static_cast<int>(imported.words.size()) + 1, InitialRows));
    {
        const QSignalBlocker blocker(table_);
        for (const TWordEntry& word : imported.words) {
            // The row comes from the word's line and not from its position in the list, so clue
            // edits and notes find it later. The lines must start at 1 and fit the row count set
            // above.
            table_->setItem(word.line - 1, AnswerColumn,
                            new QTableWidgetItem(FromUtf8(text::EncodeUtf8(word.answer))));
            table_->setItem(word.line - 1, ClueColumn, new QTableWidgetItem(FromUtf8(word.clue)));
        }
    }
    titleField_->setText(FromUtf8(imported.title));
    authorField_->setText(FromUtf8(imported.author));
    // The file's layout stays until the teacher asks for another.
    draft_ = TCrosswordDraft(imported.words, imported.layout);
    hasDraft_ = true;
    // Kept in step with the draft, so that a later "Составить" can compare the table with these
    // answers.
    laidOutWords_ = imported.words;
    chosenWord_ = -1;
    ShowChosenWord();
    gridView_->SetDraft(&draft_);
    EnableDraftButtons();
    ShowNotes(ValidateRows(TableRows()));
    const TLayoutScore& score = imported.layout.score;
    statusLabel_->setText(QStringLiteral("Кроссворд «%1»: слов %2, пересечений %3, сетка %4×%5. "
                                         "Вопросы можно править; «Составить» разложит слова "
                                         "заново.")
                              .arg(QFileInfo(path).fileName())
                              .arg(imported.words.size())
                              .arg(score.crossings)
                              .arg(score.width)
                              .arg(score.height) +
                          GridSizeWarning(score));
    unplacedLabel_->clear();
    modified_ = false;
}

// Writes the table as it stands, including rows that were refused, since it takes TableRows and
// not the validated list.
void TMakerWindow::SaveList(const QString& path) {
    const std::string text = WriteWordList(TableRows());
    // An empty text means success; otherwise it holds the reason for the failure.
    const QString failure = toolkit::ReplaceFileWhole(
        path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (!failure.isEmpty()) {
        throw WriteFailure(path, failure);
    }
    // The list does not hold the layout, so with a draft the crossword still counts as unsaved.
    if (!hasDraft_) {
        modified_ = false;
    }
}

void TMakerWindow::AskSaveList() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить список"),
                                                      Title() + QStringLiteral(".csv"),
                                                      QStringLiteral("Список CSV (*.csv)"));
    if (!path.isEmpty()) {
        SaveList(path);
    }
}

// Closes at once when nothing is unsaved; otherwise asks, offering to save the crossword if there
// is one and the word list if not.
void TMakerWindow::closeEvent(QCloseEvent* event) {
    if (!modified_) {
        event->accept();
        return;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Конструктор кроссвордов"),
                    hasDraft_ ? QStringLiteral("Кроссворд не сохранён. Сохранить его?")
                              : QStringLiteral("Список слов не сохранён. Сохранить его?"),
                    QMessageBox::NoButton, this);
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Esc or closing the box counts as "Отмена", so the window stays open.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == discard) {
        event->accept();
        return;
    }
    if (box.clickedButton() == save) {
        // ShowFailures reports a failed save and returns normally; modified_ is then still true,
        // and the last line reads it to tell whether the save went through.
        ShowFailures([this] { hasDraft_ ? AskSaveIpuz() : AskSaveList(); });
    }
    // Closed only once the work is saved; a cancelled or failed save keeps the window.
    modified_ ? event->ignore() : event->accept();
}

// The fallback keeps the suggested file names and the title in saved and printed sheets from being
// empty.
QString TMakerWindow::Title() const {
    const QString title = titleField_->text().trimmed();
    return title.isEmpty() ? QStringLiteral("Кроссворд") : title;
}

// Writes the crossword with its title and author. The draft is checked here because this can be
// called without going through the button, which is disabled when there is none.
void TMakerWindow::SaveIpuz(const QString& path) {
    if (!hasDraft_) {
        throw std::runtime_error("Сначала составьте кроссворд.");
    }
    const std::string ipuz = WriteIpuz(
        draft_, TIpuzDetails{Title().toStdString(), authorField_->text().trimmed().toStdString()});
    const QString failure = toolkit::ReplaceFileWhole(
        path, QByteArray(ipuz.data(), static_cast<qsizetype>(ipuz.size())));
    if (!failure.isEmpty()) {
        throw WriteFailure(path, failure);
    }
    // Reached only after a successful write, and closeEvent relies on that.
    modified_ = false;
}

// Leaves modified_ alone: a PDF sheet cannot be opened here again, so the crossword still needs
// saving.
void TMakerWindow::SavePdf(const QString& path) const {
    if (!hasDraft_) {
        throw std::runtime_error("Сначала составьте кроссворд.");
    }
    WriteWorksheetPdf(path, draft_, Title(), keyCheck_->isChecked());
}

void TMakerWindow::AskOpenList() {
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть"), QString(),
        QStringLiteral("Списки и кроссворды (*.csv *.txt *.tsv *.xlsx *.ipuz *.puz);;"
                       "Все файлы (*)"));
    // A cancelled file dialog returns an empty path; the other methods that ask for a path treat
    // it the same way.
    if (!path.isEmpty()) {
        OpenList(path);
    }
}

void TMakerWindow::AskSaveIpuz() {
    // A crossword without some of the list's words is saved only when the teacher says so.
    if (hasDraft_ && !draft_.Unplaced().empty()) {
        QStringList words;
        for (const TWordEntry& word : draft_.Unplaced()) {
            words << FromUtf8(text::EncodeUtf8(word.answer));
        }
        // Cancel is the default button, so pressing Enter without reading does not save an
        // incomplete crossword.
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Сохранить кроссворд"),
            QStringLiteral("В кроссворд не вошли слова: %1. Сохранить его без них?")
                .arg(words.join(QStringLiteral(", "))),
            QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Save) {
            return;
        }
    }
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить кроссворд"),
                                                      Title() + QStringLiteral(".ipuz"),
                                                      QStringLiteral("Кроссворд ipuz (*.ipuz)"));
    if (!path.isEmpty()) {
        SaveIpuz(path);
    }
}

void TMakerWindow::AskSavePdf() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить лист в PDF"),
                                                      Title() + QStringLiteral(".pdf"),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty()) {
        SavePdf(path);
    }
}

// Needs a draft and does not check for one; printButton_, which the print key goes through too, is
// disabled without it.
void TMakerWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // The dialog writes the chosen settings into this printer object, which is then used for
    // painting.
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать листа"));
    if (dialog.exec() == QDialog::Accepted) {
        PaintWorksheet(printer, draft_, Title(), keyCheck_->isChecked());
    }
}

} // namespace maker
