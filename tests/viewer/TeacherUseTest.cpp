// The viewer as a teacher uses it: journals edited by hand, a journal that appears after the
// viewer was started, a record read while it is being written, filters over many attempts, Qt's
// own dialogs in Russian.
#include "journal/RegisterJournal.h"
#include "tests/support/UiTestSupport.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "toolkit/Translations.h"
#include "viewer/AttemptFilterModel.h"
#include "viewer/AttemptTableModel.h"
#include "viewer/JournalExport.h"
#include "viewer/JournalWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using viewer::TAttemptFilterModel;
using viewer::TAttemptTableModel;
using viewer::TJournalWindow;

// The macro must expand to a string literal, because it is joined to the next literal at compile
// time; the closing slash lets a file's name be appended directly.
const QString kHandEdited = QStringLiteral(CROSSWORD_SOURCE_DIR "/tests/viewer/hand-edited/");

// Every cell but the file's name, row by row, in the order shown.
QStringList Cells(const TAttemptFilterModel& selection) {
    QStringList cells;
    for (int row = 0; row < selection.rowCount(); ++row) {
        QStringList line;
        // Starting here leaves out the columns before LineColumn, and the condition below drops
        // LineColumn itself, so records that sit on other lines of an edited copy still compare
        // equal.
        for (int column = TAttemptTableModel::LineColumn; column < TAttemptTableModel::ColumnCount;
             ++column) {
            // The computer is named after the file or its folder, which differ here.
            if (column != TAttemptTableModel::LineColumn &&
                column != TAttemptTableModel::ComputerColumn) {
                line << selection.index(row, column).data().toString();
            }
        }
        // The bar keeps neighbouring cells apart: "A", "BC" and "AB", "C" give different rows.
        cells << line.join(QLatin1Char('|'));
    }
    return cells;
}

// A teacher opened the journal in a text editor and saved it: it is still the same journal.
TEST(HandEditedJournal, ReadsAsTheJournalItStillIs) {
    TAttemptTableModel original;
    original.Open({(kViewerData + "Reestr-PC01.dat").toStdString()});
    TAttemptFilterModel originalSelection;
    originalSelection.setSourceModel(&original);
    const QStringList expected = Cells(originalSelection);
    // Two failed readings would give two empty lists that compare equal, so the test stops here
    // unless the original really has its four attempts.
    ASSERT_EQ(expected.size(), 4);

    struct Case {
        const char* file;
        const char* encoding;
    };
    // A byte order mark must not settle the encoding by itself: Reestr-bom.dat is expected as
    // Windows-1251 in spite of its mark, Reestr-utf8.dat as UTF-8 without one.
    const Case cases[] = {
        {"Reestr-utf8.dat", "UTF-8"},
        {"Reestr-utf8-bom.dat", "UTF-8 с BOM"},
        {"Reestr-bom.dat", "Windows-1251 с BOM"},
        {"Reestr-trimmed.dat", "Windows-1251"},
        {"Reestr-blank-lines.dat", "Windows-1251"},
    };
    for (const Case& c : cases) {
        TAttemptTableModel model;
        model.Open({(kHandEdited + c.file).toStdString()});
        TAttemptFilterModel selection;
        selection.setSourceModel(&model);
        EXPECT_EQ(Cells(selection), expected) << c.file;
        // Sources[0] is read next, so a missing source has to end the test instead of indexing an
        // empty list.
        ASSERT_EQ(model.Journals().Sources.size(), 1u);
        EXPECT_EQ(model.Journals().Sources[0].Encoding.Name(), c.encoding) << c.file;
        // Blank lines and trimmed lines must not be counted as strays.
        EXPECT_EQ(model.Journals().Sources[0].StrayLines, 0u) << c.file;
    }

    // The file list says how each file was written.
    TJournalWindow window({kHandEdited + "Reestr-utf8.dat", kHandEdited + "Reestr-bom.dat"});
    window.FinishReading();
    const QString files = Find<QLabel>(&window, "files")->text();
    EXPECT_TRUE(files.contains(QStringLiteral("Reestr-utf8.dat: UTF-8, попыток 4")))
        << files.toStdString();
    EXPECT_TRUE(files.contains(QStringLiteral("Reestr-bom.dat: Windows-1251 с BOM, попыток 4")))
        << files.toStdString();
}

// The viewer started on a fresh computer, before the trainer ever ran: neither the journal nor
// its folder exists yet.
TEST(JournalWindowFollowing, AJournalWhoseFolderDoesNotExistYetIsFollowedOnceItAppears) {
    TempFolder home;
    const QString path = InFolder(home, "Pelmoras/Reestr.dat");
    TJournalWindow window({path});
    window.FinishReading();
    window.show();
    auto* view = Find<QTableView>(&window, "attemptTable");
    // A missing journal shows as an empty table, and this same window has to fill it later without
    // being reopened.
    EXPECT_EQ(view->model()->rowCount(), 0);

    // Folder and journal appear in separate steps, so the window has to pick up a file inside a
    // folder that was absent when it was given the path.
    std::filesystem::create_directory(home / "Pelmoras");
    journal::TRegisterJournal trainer(path.toStdString());
    trainer.LoadOrCreate();
    trainer.AppendRegistration("Тестова", "Анна", "Сергеевна", "ФА-101");
    // The macro runs the event loop while it waits, up to 10 seconds, and goes on as soon as the
    // row is there; a plain comparison would run before the window could react.
    QTRY_COMPARE_WITH_TIMEOUT(view->model()->rowCount(), 1, 10000);
    // A "not read" notice from the time without a journal must not outlast the arrival of the row.
    EXPECT_FALSE(Find<QLabel>(&window, "status")->text().contains(QStringLiteral("не прочитан")));

    // The columns were sized for an empty table; now they show what they hold.
    const QFontMetrics metrics(view->font());
    // Measured in the table's own font with 6 pixels to spare: a text 40 pixels wide needs a
    // column of at least 46.
    for (int column : {TAttemptTableModel::GradeColumn, TAttemptTableModel::DateColumn}) {
        const QString text = view->model()->index(0, column).data().toString();
        EXPECT_GE(view->columnWidth(column), metrics.horizontalAdvance(text) + 6)
            << text.toStdString();
    }
}

// A filter change is one new selection: one reset, one count for the summary and the chart.
TEST(AttemptFilter, AChangeIsOneResetAndMatchesGroupsAndSurnamesAsTypedInAnyCase) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    journal::TRegisterJournal trainer(path);
    trainer.LoadOrCreate();
    // The records serve both filters below: two surnames begin with Ё and Е, two groups differ
    // only in case, and Жуков of ФА-102 must drop out each time.
    trainer.AppendRegistration("Ёлкина", "Анна", "Сергеевна", "ФА-101");
    trainer.AppendRegistration("Елисеев", "Иван", "Иванович", "фа-101");
    trainer.AppendRegistration("Жуков", "Пётр", "Петрович", "ФА-102");

    TJournalWindow window({QString::fromStdString(path)});

    window.FinishReading();
    window.show();
    auto* view = Find<QTableView>(&window, "attemptTable");
    ASSERT_EQ(view->model()->rowCount(), 3);
    // The spies are attached after the journal was read, so resets caused by loading are not
    // counted.
    QSignalSpy resets(view->model(), &QAbstractItemModel::modelReset);
    QSignalSpy removals(view->model(), &QAbstractItemModel::rowsRemoved);

    auto* surname = Find<QLineEdit>(&window, "surnameFilter");
    TypeText(surname, QStringLiteral("ел"));
    EXPECT_EQ(resets.count(), 2); // one per letter
    // A filter that took rows out range by range would emit rowsRemoved; zero shows that the
    // selection is replaced as a whole.
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(view->model()->rowCount(), 2) << "Ёлкина is found from е";

    // The surname filter alone already leaves two rows, the same two as the group does, so without
    // clearing it the group check would prove nothing.
    surname->clear();
    auto* group = Find<QComboBox>(&window, "groupFilter");
    EXPECT_EQ(group->count(), 3) << "ФА-101 and фа-101 are one group";
    // Three entries for two groups leave one that is no group; entry 1 has to be the 101 group,
    // the one that two of the three records share.
    group->setCurrentIndex(1);
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_TRUE(Find<QLabel>(&window, "summary")->text().startsWith(QStringLiteral("Попыток: 2")));
}

TEST(JournalWindowKeyboard, CtrlCCopiesRowsForASpreadsheetAndTabLeavesTheTable) {
    TJournalWindow window({kViewerData + "Reestr-PC01.dat"});
    window.FinishReading();
    window.show();
    // The keyboard focus needs a window that is really on the screen, so the keys are sent only
    // after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = Find<QTableView>(&window, "attemptTable");
    view->setFocus();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // SkipEmptyParts drops the empty piece that a closing line break would leave, which would
    // otherwise make the count 6.
    const QStringList lines =
        QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5); // the titles and four attempts
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Файл\tСтрока\tЗапись ученика")));
    // This split keeps empty parts, so a cell without text must still have its tab.
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), TAttemptTableModel::ColumnCount);

    // A QTableView by default uses Tab to go from cell to cell, which would hold a keyboard user
    // inside the table.
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), view);
}

TEST(JournalWindowDrop, AFileThatIsNoJournalIsRefusedByItsName) {
    TempFolder folder;
    const QString workbook = InFolder(folder, "Итоги.xlsx");
    {
        // The end of the block closes the file, so its bytes are on disk before the window is
        // offered it.
        QFile file(workbook);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // An .xlsx workbook is a ZIP archive, and these four bytes begin one; the space after \x04
        // ends the hex escape.
        file.write("PK\x03\x04 not a journal\n");
    }
    TJournalWindow window({kViewerData + "Reestr-PC01.dat"});
    window.FinishReading();
    auto* view = Find<QTableView>(&window, "attemptTable");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(workbook)});
    // A real drag enters before it drops, so both events are sent in that order; they hold only a
    // pointer to data, which must outlive them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &drop);
    window.FinishReading();
    // The refused file neither adds rows nor replaces the four attempts already shown.
    EXPECT_EQ(view->model()->rowCount(), 4);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(QStringLiteral("Итоги.xlsx")))
        << window.statusBar()->currentMessage().toStdString();
}

// A pasted name has no length limit: the table shows its beginning, an export keeps it whole.
TEST(LongLine, TheTableShowsItsBeginningAndAnExportKeepsItWhole) {
    TempFolder folder;
    const std::string path = folder / "Reestr.dat";
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first line holds a single space and must not count as a record; the second has a
        // surname of 1000 letters. Plain ASCII keeps the encoding out of the matter.
        file.write(" \r\n" + QByteArray(1000, 'x') + " B C 101\r\n");
    }
    TAttemptTableModel model;
    model.Open({path});
    ASSERT_EQ(model.rowCount(), 1);
    const QString shown = model.CellText(0, TAttemptTableModel::StudentColumn);
    // The extra character is the ellipsis, U+2026, put after the kLongestCellText characters that
    // are kept.
    EXPECT_EQ(shown.size(), TAttemptTableModel::kLongestCellText + 1);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
    EXPECT_TRUE(viewer::CsvBytes(model, {0}).contains(QByteArray(1000, 'x') + " B C 101"));
}

TEST(QtTranslations, QtsOwnDialogsSpeakRussian) {
    ASSERT_TRUE(toolkit::LoadQtTranslations(*QCoreApplication::instance()));
    const std::pair<const char*, const char*> texts[] = {
        {"QFileDialog", "Look in:"}, {"QPlatformTheme", "Cancel"}, {"QPlatformTheme", "Save"}};
    for (const auto& [context, english] : texts) {
        const QString shown = QCoreApplication::translate(context, english);
        // translate() gives back the English text when it finds no translation; the Cyrillic check
        // after it also catches a translation into some other language.
        EXPECT_NE(shown, QString::fromLatin1(english));
        EXPECT_TRUE(shown.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))))
            << shown.toStdString();
    }
}

} // namespace
