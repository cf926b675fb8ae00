// The viewer's window on the offscreen platform, driven as a teacher does: two journals open,
// a group chosen, a surname typed, a column header clicked; and a journal that grows while the
// window is open.
#include "viewer/JournalWindow.h"
#include "bench/SampleJournal.h"
#include "journal/RegisterJournal.h"
#include "puzzle/Attempt.h"
#include "puzzle/CrosswordFile.h"
#include "puzzle/ResultSummary.h"
#include "reading/TextOrder.h"
#include "tests/support/UiTestSupport.h"
#include "text/Windows1251.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/GradeChart.h"
#include "viewer/GradeSheetDialog.h"
#include "viewer/ReportDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "tests/viewer/ViewerTestSupport.h"

namespace {

using viewer::TAttemptTableModel;
using viewer::TGradeChart;
using viewer::TJournalWindow;

// The texts of one column, top to bottom, as the table shows them.
QStringList Column(QTableView* view, int column) {
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        texts << view->model()->index(row, column).data().toString();
    }
    return texts;
}

TEST(JournalWindow, TwoJournalsFilteredByGroupAndSurnameSortedAndSummed) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat", kViewerData + "Reestr-PC02.dat"});
    window.FinishReading();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Find<QTableView>(&window, "attemptTable");
    auto* summary = Find<QLabel>(&window, "summary");
    auto* chart = Find<TGradeChart>(&window, "gradeChart");

    // Ivanov is in both files and counts once; the stray line has a row of its own, after the
    // attempts. The newest attempts come first.
    EXPECT_EQ(Column(view, TAttemptTableModel::StudentColumn),
              (QStringList{"Козлова  Мария 102", "Сидоров Пётр Петрович 101",
                           "=1+1 Тест; \"Кавычки\" 102", "Иванов Иван Иванович 101",
                           "Петрова Анна Сергеевна 102", "Smith John Paul 101", "записка"}));
    // Козлова closed the crossword before any check: 0 right, grade 2, counted so.
    EXPECT_EQ(summary->text(), QStringLiteral("Попыток: 6\nЗавершено: 5\nСредняя оценка: 3,20"));
    EXPECT_EQ(chart->Counts(), (std::array<int, 4>{2, 1, 1, 1}));
    // The vitamin crossword has ten questions: the count says of how many.
    EXPECT_EQ(Column(view, TAttemptTableModel::CountColumn).first(),
              QStringLiteral("0 из 10 (0 %)"));
    EXPECT_EQ(Column(view, TAttemptTableModel::GradeColumn).first(),
              QStringLiteral("2 (выведена)"));
    EXPECT_EQ(Column(view, TAttemptTableModel::CountColumn).at(3),
              QStringLiteral("8 из 10 (80 %)"));

    // Group 101, chosen from the keyboard.
    auto* group = Find<QComboBox>(&window, "groupFilter");
    EXPECT_EQ(group->count(), 3); // all groups, 101, 102
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Down);
    EXPECT_EQ(group->currentText(), QStringLiteral("101"));
    EXPECT_EQ(Column(view, TAttemptTableModel::SurnameColumn),
              (QStringList{"Сидоров", "Иванов", "Smith"}));
    EXPECT_EQ(summary->text(), QStringLiteral("Попыток: 3\nЗавершено: 2\nСредняя оценка: 3,50"));
    EXPECT_EQ(chart->Counts(), (std::array<int, 4>{0, 1, 1, 0}));

    // Sorted by surname with a click on its header, then the other way round with another.
    QHeaderView* header = view->horizontalHeader();
    const auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeader(TAttemptTableModel::SurnameColumn);
    EXPECT_EQ(Column(view, TAttemptTableModel::SurnameColumn),
              (QStringList{"Smith", "Иванов", "Сидоров"}));
    clickHeader(TAttemptTableModel::SurnameColumn);
    EXPECT_EQ(Column(view, TAttemptTableModel::SurnameColumn),
              (QStringList{"Сидоров", "Иванов", "Smith"}));

    // A surname typed in lower case narrows the group to one student.
    auto* surname = Find<QLineEdit>(&window, "surnameFilter");
    TypeText(surname, QStringLiteral("ив"));
    EXPECT_EQ(Column(view, TAttemptTableModel::SurnameColumn), QStringList{"Иванов"});
    EXPECT_EQ(summary->text(), QStringLiteral("Попыток: 1\nЗавершено: 1\nСредняя оценка: 4,00"));

    // All groups again, a range of dates, sorted by grade.
    surname->clear();
    QTest::keyClick(group, Qt::Key_Up);
    auto* dates = Find<QCheckBox>(&window, "dateFilter");
    Find<QDateEdit>(&window, "dateFrom")->setDate(QDate(2013, 5, 14));
    Find<QDateEdit>(&window, "dateTo")->setDate(QDate(2013, 5, 15));
    dates->setFocus();
    QTest::keyClick(dates, Qt::Key_Space);
    ASSERT_TRUE(dates->isChecked());
    clickHeader(TAttemptTableModel::GradeColumn);
    // Сидоров did not finish; his attempt has the date of the next one in his journal, so the
    // range keeps it.
    EXPECT_EQ(Column(view, TAttemptTableModel::GradeColumn),
              (QStringList{"2", "4", "5", "не завершена"}));
    EXPECT_EQ(summary->text(), QStringLiteral("Попыток: 4\nЗавершено: 3\nСредняя оценка: 3,67"));
}

// The journals of several crosswords in one folder: a column and a filter tell them apart, and
// the table sorts by it from the menu as well as by the header.
// Counts and grades stand to the right, names to the left, in the form the delegates of both Qt
// versions read (the Windows programs' Qt 5 takes only an int).
TEST(JournalWindow, NumbersAlignRightAndTextLeft) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat"});
    window.FinishReading();
    const QAbstractItemModel* model = Find<QTableView>(&window, "attemptTable")->model();
    ASSERT_GT(model->rowCount(), 0);
    const struct {
        int column;
        int alignment;
    } cases[] = {{TAttemptTableModel::CountColumn, Qt::AlignRight | Qt::AlignVCenter},
                 {TAttemptTableModel::GradeColumn, Qt::AlignRight | Qt::AlignVCenter},
                 {TAttemptTableModel::StudentColumn, Qt::AlignLeft | Qt::AlignVCenter}};
    for (const auto& expected : cases) {
        const QVariant alignment = model->index(0, expected.column).data(Qt::TextAlignmentRole);
        EXPECT_EQ(alignment.userType(), QMetaType::Int) << "column " << expected.column;
        EXPECT_EQ(alignment.toInt(), expected.alignment) << "column " << expected.column;
    }
}

TEST(JournalWindow, CrosswordsOfAFolderHaveTheirColumnAndFilter) {
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC01.dat", InFolder(folder, "Reestr.dat")));
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC02.dat", InFolder(folder, "Антибиотики.dat")));
    TJournalWindow window({QString::fromStdString(folder.Path())});
    window.FinishReading();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Find<QTableView>(&window, "attemptTable");
    auto* crossword = Find<QComboBox>(&window, "crosswordFilter");
    QStringList offered;
    for (int i = 0; i < crossword->count(); ++i) {
        offered << crossword->itemText(i);
    }
    EXPECT_EQ(offered, (QStringList{"все кроссворды", "Антибиотики", "Витамины"}));
    // Иванов's attempt is in both journals, but of two crosswords: two attempts.
    EXPECT_EQ(view->model()->rowCount(), 8);

    crossword->setFocus();
    QTest::keyClick(crossword, Qt::Key_Down);
    EXPECT_EQ(crossword->currentText(), QStringLiteral("Антибиотики"));
    EXPECT_EQ(
        Column(view, TAttemptTableModel::StudentColumn),
        (QStringList{"Козлова  Мария 102", "Иванов Иван Иванович 101", "Smith John Paul 101"}));
    EXPECT_EQ(Column(view, TAttemptTableModel::CrosswordColumn),
              (QStringList{"Антибиотики", "Антибиотики", "Антибиотики"}));

    QTest::keyClick(crossword, Qt::Key_Up);
    auto* sorting = Find<QMenu>(&window, "sortMenu");
    const auto action = [sorting](const QString& text) {
        for (QAction* action : sorting->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return sorting->actions().first();
    };
    action(QStringLiteral("&Кроссворд"))->trigger();
    const QStringList crosswords = Column(view, TAttemptTableModel::CrosswordColumn);
    EXPECT_EQ(crosswords.first(), QStringLiteral("Антибиотики"));
    EXPECT_EQ(crosswords.last(), QStringLiteral("Витамины"));
    EXPECT_EQ(view->horizontalHeader()->sortIndicatorSection(),
              TAttemptTableModel::CrosswordColumn);
    action(QStringLiteral("По &убыванию"))->trigger();
    EXPECT_EQ(Column(view, TAttemptTableModel::CrosswordColumn).first(),
              QStringLiteral("Витамины"));
    // A click on a header shows in the menu.
    view->sortByColumn(TAttemptTableModel::GradeColumn, Qt::AscendingOrder);
    EXPECT_TRUE(action(QStringLiteral("О&ценка"))->isChecked());
    EXPECT_FALSE(action(QStringLiteral("По &убыванию"))->isChecked());
}

// A window made short keeps most of its height for the table, not for the chart below it.
TEST(JournalWindow, AShortWindowGivesTheTableTheSpace) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat", kViewerData + "Reestr-PC02.dat"});
    window.FinishReading();
    window.resize(1100, 720);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Find<QTableView>(&window, "attemptTable");
    auto* splitter = qobject_cast<QSplitter*>(view->parentWidget());
    ASSERT_NE(splitter, nullptr);
    window.resize(1100, 380);
    const auto tableHasTwoThirds = [&] {
        return view->height() * 3 >= (splitter->height() - splitter->handleWidth()) * 2 - 3;
    };
    for (int i = 0; i < 100 && !tableHasTwoThirds(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(tableHasTwoThirds()) << view->height() << " of " << splitter->height();
    EXPECT_GE(view->height(), 5 * view->verticalHeader()->defaultSectionSize());
}

// A long reading goes on beside the window: it shows and paints at once, and says that it reads.
TEST(JournalWindow, ALongReadingLeavesTheWindowPainting) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    {
        std::ofstream big(path, std::ios::binary);
        const std::string line(1 << 20, 'x');
        for (int i = 0; i < 200; ++i) {
            big << line;
        }
    }
    TJournalWindow window({QString::fromStdString(path)});
    ASSERT_TRUE(window.Table().Reading());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Half a second into the reading the window says that it reads; reading 200 MB takes
    // several seconds in this build.
    auto* busy = Find<QProgressBar>(&window, "busy");
    QElapsedTimer clock;
    clock.start();
    while (window.Table().Reading() && !busy->isVisible() && clock.elapsed() < 20000) {
        QTest::qWait(20);
    }
    ASSERT_TRUE(window.Table().Reading()) << "the reading ended before the busy bar showed";
    EXPECT_TRUE(busy->isVisible());
    EXPECT_EQ(Find<QLabel>(&window, "status")->text(), QStringLiteral("Чтение журналов…"));
    EXPECT_FALSE(window.centralWidget()->isEnabled());
    window.FinishReading();
    EXPECT_FALSE(busy->isVisible());
    EXPECT_TRUE(window.centralWidget()->isEnabled());
    EXPECT_EQ(Find<QTableView>(&window, "attemptTable")->model()->rowCount(), 1); // one stray line
}

// Journals collected from a classroom: each computer's in a folder of its own, or a copy renamed
// after its computer. The table names the computer; the filter chooses one.
TEST(JournalWindow, EachAttemptNamesTheComputerItWasMadeOn) {
    TempFolder folder;
    ASSERT_TRUE(QDir().mkpath(InFolder(folder, "Компьютер 1")));
    ASSERT_TRUE(
        QFile::copy(kViewerData + "Reestr-PC01.dat", InFolder(folder, "Компьютер 1/Reestr.dat")));
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC02.dat", InFolder(folder, "Reestr-PC03.dat")));
    TJournalWindow window({QString::fromStdString(folder.Path())});
    window.FinishReading();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Find<QTableView>(&window, "attemptTable");
    auto* computer = Find<QComboBox>(&window, "computerFilter");
    QStringList offered;
    for (int i = 0; i < computer->count(); ++i) {
        offered << computer->itemText(i);
    }
    EXPECT_EQ(offered, (QStringList{"все компьютеры", "PC03", "Компьютер 1"}));
    const int all = view->model()->rowCount();
    computer->setFocus();
    QTest::keyClick(computer, Qt::Key_Down);
    ASSERT_EQ(computer->currentText(), QStringLiteral("PC03"));
    const QStringList shown = Column(view, TAttemptTableModel::ComputerColumn);
    EXPECT_GT(shown.size(), 0);
    EXPECT_LT(shown.size(), all);
    EXPECT_EQ(shown.count(QStringLiteral("PC03")), shown.size());
}

// "Ведомость оценок" shows the selection's students with their grades per crossword, and saves
// them to Excel.
TEST(JournalWindow, TheGradeSheetShowsAndSavesTheSelection) {
    TempFolder folder;
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC01.dat", InFolder(folder, "Reestr.dat")));
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC02.dat", InFolder(folder, "Антибиотики.dat")));
    TJournalWindow window({QString::fromStdString(folder.Path())});
    window.FinishReading();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString saved = InFolder(folder, "Ведомость.xlsx");
    const QString printed = InFolder(folder, "Ведомость.pdf");
    QStringList crosswords;
    int students = 0;
    QString ivanov;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<viewer::TGradeSheetDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("gradeSheet"));
        for (int c = 2; c < table->columnCount() - 1; ++c) {
            crosswords << table->horizontalHeaderItem(c)->text();
        }
        students = table->rowCount();
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 1)->text() == QStringLiteral("Иванов Иван Иванович")) {
                ivanov = table->item(row, 2)->text() + "|" + table->item(row, 3)->text();
            }
        }
        dialog->Save(saved);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        dialog->Print(printer);
        dialog->reject();
    });
    window.ShowGradeSheet();
    EXPECT_EQ(crosswords, (QStringList{"Антибиотики", "Витамины"}));
    EXPECT_GE(students, 5);
    // Иванов is in both journals: one attempt in each crossword.
    EXPECT_EQ(ivanov, QStringLiteral("4 / 4 (1)|4 / 4 (1)"));
    EXPECT_TRUE(QFile::exists(saved));
    // On paper too: the students with their grades.
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), printed, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString paper = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(paper.contains(QStringLiteral("Ведомость оценок"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("Иванов Иван Иванович"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("4 / 4 (1)"))) << paper.toStdString();
}

// "Статистика по вопросам" shows each question of a crossword file's journal, hardest first, with
// its clue from the crossword file beside the journal, and prints it.
TEST(JournalWindow, TheQuestionStatisticsShowTheHardestQuestionFirstWithItsClue) {
    TempFolder folder;
    const std::string attempt =
        " \r\nА Б В 101\r\nкол-во отвеченных 3\r\nОценка 3\r\nДата 14.05.2026\r\n"
        "Время начала 9:00:00\r\nВремя окончания 9:10:00\r\n"
        "Вопросов 4: 1 верно; 2 верно; 3 неверно, ошибок 2; 4 верно, ошибок 1\r\n";
    WriteBytes(folder / "small.dat", text::Utf8ToWindows1251(attempt));
    ASSERT_TRUE(QFile::copy(QStringLiteral(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz"),
                            InFolder(folder, "small.ipuz")));
    const puzzle::TCrosswordDescription crossword =
        puzzle::ReadCrosswordFile(CROSSWORD_SOURCE_DIR "/tests/puzzle/data/small.ipuz");
    TJournalWindow window({QString::fromStdString(folder.Path())});
    window.FinishReading();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString printed = InFolder(folder, "Вопросы.pdf");
    QStringList first;
    int rows = 0;
    bool tabReachesAButton = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<viewer::TReportDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("report"));
        rows = table->rowCount();
        // Tab leaves the table for the buttons, as in a Windows list.
        dialog->activateWindow();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Tab);
        tabReachesAButton = qobject_cast<QPushButton*>(dialog->focusWidget()) != nullptr;
        for (int c = 0; c < table->columnCount(); ++c) {
            first << table->item(0, c)->text();
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        dialog->Print(printer);
        dialog->reject();
    });
    window.ShowQuestionStatistics();
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(tabReachesAButton);
    EXPECT_EQ(first, (QStringList{"small", "3", QString::fromStdString(crossword.Entries[2].Clue),
                                  "1", "0", "0 %", "2,0"}));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {printed, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString paper = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(paper.contains(QStringLiteral("Статистика по вопросам"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("Ошибок в среднем"))) << paper.toStdString();
}

// A class's year: a hundred thousand attempts open in the window, are counted in the chart, and
// the window closes (the chart once made a tick item per attempt and froze for minutes).
TEST(JournalWindow, AHundredThousandAttemptsOpenAndClose) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    std::ofstream(path, std::ios::binary) << SampleJournal(100000);
    auto window = std::make_unique<TJournalWindow>(QStringList{QString::fromStdString(path)});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->FinishReading();
    QApplication::processEvents();
    EXPECT_EQ(Find<QTableView>(window.get(), "attemptTable")->model()->rowCount(), 100000);
    const std::array<int, 4> counts = window->findChild<TGradeChart*>()->Counts();
    EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 100000);
    window->close();
    window.reset();
}

// Whether the rows shown stand in the order of a column: each row's text no later than the next
// one's (or no earlier, in reverse).
bool InOrderOf(const TJournalWindow& window, int column, Qt::SortOrder order) {
    const std::vector<int> rows = window.SelectedRows();
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const reading::TRowTexts a = window.Table().Texts(rows[i - 1]);
        const reading::TRowTexts b = window.Table().Texts(rows[i]);
        const int compared =
            column == TAttemptTableModel::SurnameColumn
                ? reading::CompareText(a.Surname, b.Surname)
                : window.Table().Row(rows[i - 1]).Grade - window.Table().Row(rows[i]).Grade;
        if (order == Qt::AscendingOrder ? compared > 0 : compared < 0) {
            return false;
        }
    }
    return !rows.empty();
}

// Chooses a journal in "Файл → Закрыть", as the menu lists it when it opens.
void CloseFromTheMenu(TJournalWindow& window, const QString& path) {
    auto* closing = Find<QMenu>(&window, "closeMenu");
    emit closing->aboutToShow();
    for (QAction* action : closing->actions()) {
        if (QFileInfo(action->text()).fileName() == QFileInfo(path).fileName()) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "not in the menu: " << path.toStdString();
}

bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000) {
        QTest::qWait(10);
    }
    return done();
}

// A class too large to sort or read again between two frames: the sort is worked out beside the
// window, which goes on answering and shows the rows in their order meanwhile; a reading keeps
// the rows shown until it ends, and brings its rows sorted as the teacher asked, even when the
// teacher asked during the reading.
TEST(JournalWindow, ALargeClassIsSortedAndReadAgainBesideTheWindow) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    constexpr int kAttempts = 60000;
    static_assert(kAttempts > viewer::TAttemptFilterModel::kRowsSortedAtOnce);
    std::ofstream(path, std::ios::binary) << SampleJournal(kAttempts);
    TJournalWindow window({QString::fromStdString(path)});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.FinishReading();
    auto* view = Find<QTableView>(&window, "attemptTable");
    ASSERT_EQ(view->model()->rowCount(), kAttempts);
    EXPECT_FALSE(window.Sorting()) << "the reading brings the first order with it";

    QHeaderView* header = view->horizontalHeader();
    const auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const std::vector<int> before = window.SelectedRows();
    clickHeader(TAttemptTableModel::SurnameColumn);
    EXPECT_TRUE(window.Sorting());
    EXPECT_EQ(window.SelectedRows(), before) << "the rows keep their order while it is worked out";
    ASSERT_TRUE(WaitFor([&] { return !window.Sorting(); }));
    EXPECT_TRUE(InOrderOf(window, TAttemptTableModel::SurnameColumn, Qt::AscendingOrder));

    // The other way round, and a surname typed while it is worked out.
    clickHeader(TAttemptTableModel::SurnameColumn);
    ASSERT_TRUE(window.Sorting());
    TypeText(Find<QLineEdit>(&window, "surnameFilter"), QStringLiteral("сид"));
    ASSERT_TRUE(WaitFor([&] { return !window.Sorting(); }));
    EXPECT_EQ(view->model()->rowCount(), kAttempts / 4);
    EXPECT_TRUE(InOrderOf(window, TAttemptTableModel::SurnameColumn, Qt::DescendingOrder));

    // The trainer appends; the rows stay in use while the class is read again.
    std::ofstream(path, std::ios::binary | std::ios::app) << SampleJournal(1);
    window.Reload();
    ASSERT_TRUE(window.Table().Reading());
    EXPECT_TRUE(window.centralWidget()->isEnabled());
    EXPECT_EQ(view->model()->rowCount(), kAttempts / 4);
    window.FinishReading();
    EXPECT_EQ(window.Table().rowCount(), kAttempts + 1);
    EXPECT_EQ(view->model()->rowCount(), kAttempts / 4);
    EXPECT_FALSE(window.Sorting());
    EXPECT_TRUE(InOrderOf(window, TAttemptTableModel::SurnameColumn, Qt::DescendingOrder));

    // Sorted by grade while a reading runs: the reading's order was for the surname, so the grade
    // order is worked out after it.
    std::ofstream(path, std::ios::binary | std::ios::app) << SampleJournal(1);
    window.Reload();
    ASSERT_TRUE(window.Table().Reading());
    clickHeader(TAttemptTableModel::GradeColumn);
    window.FinishReading();
    EXPECT_EQ(window.Table().rowCount(), kAttempts + 2);
    ASSERT_TRUE(WaitFor([&] { return !window.Sorting(); }));
    EXPECT_TRUE(InOrderOf(window, TAttemptTableModel::GradeColumn, Qt::AscendingOrder));
    EXPECT_EQ(header->sortIndicatorSection(), TAttemptTableModel::GradeColumn);

    // Another journal opened and closed again from the menu: what stays is merged beside the
    // window too.
    window.OpenPaths({kViewerData + "Reestr-PC01.dat"});
    window.FinishReading();
    ASSERT_EQ(window.Table().rowCount(), kAttempts + 2 + 4);
    CloseFromTheMenu(window, kViewerData + "Reestr-PC01.dat");
    ASSERT_TRUE(window.Table().Reading());
    EXPECT_EQ(window.Table().rowCount(), kAttempts + 2 + 4);
    window.FinishReading();
    EXPECT_EQ(window.Table().rowCount(), kAttempts + 2);
    ASSERT_TRUE(WaitFor([&] { return !window.Sorting(); }));
    EXPECT_TRUE(InOrderOf(window, TAttemptTableModel::GradeColumn, Qt::AscendingOrder));
    window.close();
}

// A journal opened by mistake is closed from the menu; the others stay.
TEST(JournalWindow, AJournalIsClosedFromTheMenu) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat", kViewerData + "Reestr-PC02.dat"});
    window.FinishReading();
    const int both = window.Table().rowCount();
    CloseFromTheMenu(window, kViewerData + "Reestr-PC02.dat");
    EXPECT_FALSE(window.Table().Reading());
    EXPECT_EQ(window.Table().rowCount(), 4);
    EXPECT_LT(window.Table().rowCount(), both);
    EXPECT_TRUE(Find<QLabel>(&window, "status")->text().startsWith(QStringLiteral("Файлов: 1")))
        << Find<QLabel>(&window, "status")->text().toStdString();
}

// A journal replaced by a large file while it is shown is read beside the window too; what the
// trainer appends is read at once.
TEST(JournalWindow, ALargeRewrittenJournalIsReadBesideTheWindow) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    ASSERT_TRUE(QFile::copy(kViewerData + "Reestr-PC01.dat", QString::fromStdString(path)));
    TJournalWindow window({QString::fromStdString(path)});
    window.FinishReading();
    auto* view = Find<QTableView>(&window, "attemptTable");
    ASSERT_EQ(view->model()->rowCount(), 4);

    std::ofstream(path, std::ios::binary | std::ios::app) << " \r\nA A A 1\r\n";
    window.Reload();
    EXPECT_FALSE(window.Table().Reading());
    EXPECT_EQ(view->model()->rowCount(), 5);

    {
        std::ofstream big(path, std::ios::binary | std::ios::trunc);
        const std::string line(1 << 20, 'x');
        for (int i = 0; i < 40; ++i) {
            big << line;
        }
    }
    window.Reload();
    EXPECT_TRUE(window.Table().Reading());
    window.FinishReading();
    EXPECT_EQ(view->model()->rowCount(), 1);
}

TEST(JournalWindow, AFolderDroppedOnTheWindowIsMerged) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat"});
    window.FinishReading();
    auto* view = Find<QTableView>(&window, "attemptTable");
    ASSERT_EQ(view->model()->rowCount(), 4);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(kViewerData)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    window.FinishReading();
    // The folder's two journals; the one already open is not read twice.
    EXPECT_EQ(view->model()->rowCount(), 7);
    EXPECT_TRUE(Find<QLabel>(&window, "status")->text().startsWith(QStringLiteral("Файлов: 2,")));
    EXPECT_TRUE(Find<QLabel>(&window, "status")
                    ->text()
                    .contains(QStringLiteral("повторы из других файлов: 1")));
}

TEST(JournalWindow, FollowsTheJournalAsStudentsFinish) {
    TempFolder folder;
    const std::string path = InFolder(folder, "Reestr.dat").toStdString();
    journal::TRegisterJournal trainer(path);
    trainer.LoadOrCreate();
    trainer.AppendRegistration("Тестов", "Тест", "Тестович", "101");

    TJournalWindow window({QString::fromStdString(path)});

    window.FinishReading();
    window.show();
    auto* view = Find<QTableView>(&window, "attemptTable");
    ASSERT_EQ(view->model()->rowCount(), 1);
    EXPECT_EQ(view->model()->index(0, TAttemptTableModel::GradeColumn).data().toString(),
              QStringLiteral("не завершена"));

    // The student closes the crossword: the trainer adds the result lines.
    puzzle::TAttempt attempt(10);
    attempt.Count = 9;
    attempt.Grade = 5;
    attempt.StartTime = "10:02:15";
    journal::TRegisterJournal(path).AppendResult(
        puzzle::BuildResultSummary(attempt, "14.05.2013", "10:19:48"));
    QTRY_COMPARE_WITH_TIMEOUT(
        view->model()->index(0, TAttemptTableModel::GradeColumn).data().toString(),
        QStringLiteral("5"), 5000);
    EXPECT_EQ(Find<QLabel>(&window, "summary")->text(),
              QStringLiteral("Попыток: 1\nЗавершено: 1\nСредняя оценка: 5,00"));

    // The next student registers; the row appears.
    journal::TRegisterJournal next(path);
    next.LoadOrCreate();
    next.AppendRegistration("A", "B", "C", "102");
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 2, 5000);
}

TEST(JournalWindow, AJournalNotYetWrittenIsWaitedFor) {
    TempFolder folder;
    const QString path = InFolder(folder, "Reestr.dat");
    TJournalWindow window({path});
    window.FinishReading();
    auto* view = Find<QTableView>(&window, "attemptTable");
    EXPECT_EQ(view->model()->rowCount(), 0);
    EXPECT_TRUE(Find<QLabel>(&window, "status")->text().contains(QStringLiteral("не прочитан")));

    journal::TRegisterJournal trainer(path.toStdString());
    trainer.LoadOrCreate();
    trainer.AppendRegistration("A", "B", "C", "101");
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 1, 5000);
    EXPECT_FALSE(Find<QLabel>(&window, "status")->text().contains(QStringLiteral("не прочитан")));
}

} // namespace
