/*
 * Runs the trainer's windows end to end, from registration through solving to the records in the
 * journal file. Each test gets a fresh application over its own temporary folder, acts through
 * simulated clicks and keys, and compares the windows' state and the journal's exact bytes.
 * Opening a modal window holds the click that opened it until the window closes, so what happens
 * inside is registered beforehand with WhenVisible and noted in locals that are checked
 * afterwards. Tests about the program ending queue their first action and run the application's
 * event loop; the others call the click directly.
 */
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Memo.h"
#include "toolkit/Panel.h"
#include "trainer/CrosswordApplication.h"
#include "trainer/HelpOne.h"
#include "trainer/HelpTw.h"
#include "trainer/PrimFRM.h"
#include "trainer/Rezult.h"
#include "trainer/loadFRM.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using namespace trainer;

// The Russian literals here are UTF-8, so they pass through this before being set in a field or
// compared with one. The journal is compared as raw Windows-1251 bytes, without it.
QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

// Holds one running trainer per test. Nothing is shown until the test calls app.Start(), so that
// start-up itself can be examined with the windows still hidden.
class WindowFlow : public ::testing::Test {
  protected:
    // Building app already makes the windows and the journal's folder, but not the journal file.
    WindowFlow()
        : journalPath(folder / "Pelmoras/Reestr.dat"),
          app(puzzle::VitaminCrossword(), journalPath, QByteArray()) {}

    TForm2* Registration() { return &app.Registration(); }
    TForm1* Crossword() { return &app.Crossword(); }

    // Sets the texts directly, with no keystrokes, so it needs neither focus nor an active window.
    // The journal line joins the four in this order with single spaces.
    void TypeIdentity(const char* surname, const char* name, const char* patronymic,
                      const char* group) {
        Find<QLineEdit>(Registration(), "Edit1")->setText(Utf(surname));
        Find<QLineEdit>(Registration(), "Edit2")->setText(Utf(name));
        Find<QLineEdit>(Registration(), "Edit3")->setText(Utf(patronymic));
        Find<QLineEdit>(Registration(), "Edit4")->setText(Utf(group));
    }

    // When the start succeeds, this returns only after the crossword window has closed, because
    // that window is modal. Register the WhenVisible step that closes it before calling this, or
    // the click never comes back.
    void ClickStart() {
        QTest::mouseClick(Find<toolkit::TPanel>(Registration(), "Panel1"), Qt::LeftButton);
    }

    // The order of these members matters: journalPath is built from folder and app from
    // journalPath. Destruction runs backwards, so the application is gone before its folder is.
    TempFolder folder;
    std::string journalPath;
    TCrosswordApplication app;
    MessageBoxCloser boxes;
};

TEST_F(WindowFlow, StartUpCreatesEverythingHiddenWithTheRegistrationWindowAsMain) {
    // The folder is created while the windows are made, before anything is shown.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Pelmoras"));
    // Creating the windows must leave no journal behind; the file first appears when an attempt is
    // started.
    EXPECT_FALSE(std::filesystem::exists(journalPath));
    for (QWidget* window : std::initializer_list<QWidget*>{Registration(), Crossword(), &app.Help(),
                                                           &app.Instruction(), &app.Result()}) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    EXPECT_EQ(Crossword()->pos(), QPoint(1, 1));
    auto* time = Find<QLabel>(Crossword(), "Label142");
    EXPECT_TRUE(time->text().contains(QRegularExpression("^\\d{1,2}:\\d\\d:\\d\\d")));
    // "Дата" is the label's placeholder text. The date, like the time above, is filled in while
    // the window is still hidden.
    EXPECT_NE(Find<QLabel>(Crossword(), "Label4")->text(), Utf("Дата"));
    EXPECT_TRUE(Find<QTimer>(Crossword(), "Timer1")->isActive());
    EXPECT_EQ(Find<QTimer>(Crossword(), "Timer1")->interval(), 1000);

    app.Start();
    EXPECT_TRUE(Registration()->isVisible());
    EXPECT_FALSE(Crossword()->isVisible());
    // The position is that of the outer frame, while the size below is the inside of the window,
    // without title bar and borders.
    EXPECT_EQ(Registration()->frameGeometry().topLeft(), QPoint(192, 113));
    EXPECT_EQ(Registration()->size(), QSize(307, 264));
    EXPECT_TRUE(Registration()->windowFlags().testFlag(Qt::Tool));

    // Closing the main window ends the program and writes nothing.
    QTimer::singleShot(0, Registration(), &QWidget::close);
    // The close is queued with a zero timer so that it runs inside this loop. Closed before exec,
    // the window would have no loop to end.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(std::filesystem::exists(journalPath));
}

TEST_F(WindowFlow, ARegisteredAttemptWritesBothRecordsAndEndsTheProgram) {
    app.Start();
    TypeIdentity("Тестов", "Тест", "Тестович", "101");
    bool crosswordModal = false;
    std::string journalWhileSolving;
    // Runs in the crossword window's own modal loop. The journal is read here, before the close,
    // to separate what the start writes from what closing adds.
    WhenVisible(Crossword(), [&] {
        // The registration window stays visible behind the crossword window and is blocked by it.
        crosswordModal =
            QApplication::activeModalWidget() == Crossword() && Registration()->isVisible();
        journalWhileSolving = ReadBytes(journalPath);
        Crossword()->close();
    });
    // The click is queued so that it happens inside exec. The modal loop then nests in the main
    // one, and closing the crossword window must end both.
    QTimer::singleShot(0, Registration(), [this] { ClickStart(); });
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(crosswordModal);
    EXPECT_EQ(journalWhileSolving, " \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 \xD2\xE5\xF1\xF2"
                                   "\xEE\xE2\xE8\xF7 101\r\n");
    // The test never closes this window: the program does so once the attempt is over.
    EXPECT_FALSE(Registration()->isVisible());
    // The registration record is 29 bytes: " " and its line break make 3, "Тестов Тест Тестович
    // 101" makes 24 and its line break 2. The 34 bytes from there on are two lines, 24 + 2 and 6 +
    // 2.
    const std::string journal = ReadBytes(journalPath);
    // No check was made: "кол-во отвеченных Кол-во" and "Оценка".
    EXPECT_EQ(journal.substr(29, 34),
              "\xEA\xEE\xEB-\xE2\xEE \xEE\xF2\xE2\xE5\xF7\xE5\xED\xED\xFB\xF5 \xCA\xEE\xEB-\xE2\xEE"
              "\r\n\xCE\xF6\xE5\xED\xEA\xE0\r\n");
    // Two lines were written at the start and five when the crossword window closed.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 7);
    EXPECT_TRUE(journal.ends_with("\r\n"));
}

TEST_F(WindowFlow, AFailedStartShowsTheSystemsMessageAndARetrySucceeds) {
    app.Start();
    TypeIdentity("A", "B", "C", "1");
    // The journal exists with earlier content but is made read-only, so opening it for writing
    // fails. This relies on the tests not running as root, whom file modes do not stop.
    WriteBytes(journalPath, "old\r\n");
    ::chmod(journalPath.c_str(), 0444);
    ClickStart();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "Cannot create file \"" + journalPath + "\". Permission denied.");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.shown[0].title, toolkit::ApplicationTitle());
    // From here on: a failed start changes nothing. The student stays at a usable registration
    // window, the fields keep their text and the old journal keeps its bytes.
    EXPECT_FALSE(Crossword()->isVisible());
    EXPECT_TRUE(Registration()->isVisible());
    EXPECT_TRUE(Registration()->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(Registration(), "Edit3")->text(), "C");
    EXPECT_EQ(ReadBytes(journalPath), "old\r\n");

    ::chmod(journalPath.c_str(), 0644);
    WhenVisible(Crossword(), [&] { Crossword()->close(); });
    ClickStart();
    // The old line is kept and the attempt is added after it, so the file has 1 + 7 = 8 line
    // breaks. The refused start left no partial record, which would show in both checks.
    const std::string journal = ReadBytes(journalPath);
    EXPECT_TRUE(journal.starts_with("old\r\n \r\nA B C 1\r\n")) << journal;
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 8);
    // Still the one box from the refused start; the retry raised none.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(WindowFlow, TheHelpWindowOpensModallyAndReturnsWithTheFieldsKept) {
    app.Start();
    TypeIdentity("Иванов", "", "", "");
    TForm3* help = &app.Help();
    bool shownAsStored = false;
    QStringList lines;
    // The window's state has to be taken here: by the time the click on SpeedButton31 returns, the
    // help window is closed again.
    WhenVisible(help, [&] {
        shownAsStored = help->pos() == QPoint(192, 113) && help->size() == QSize(351, 273) &&
                        help->windowFlags().testFlag(Qt::FramelessWindowHint) &&
                        QApplication::activeModalWidget() == help;
        lines = Find<toolkit::TMemo>(help, "Memo1")->Lines();
        QTest::mouseClick(Find<QPushButton>(help, "Button1"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QToolButton>(Registration(), "SpeedButton31"), Qt::LeftButton);
    EXPECT_TRUE(shownAsStored);
    EXPECT_FALSE(help->isVisible());
    // The blanks at the ends of some lines belong to the stored text and are compared too.
    EXPECT_EQ(lines, QStringList({Utf("Перед тем как начать"), Utf("отвечать на кроссворд,"),
                                  Utf("введите фамилию, "), Utf("имя, отчество,"),
                                  Utf("группу и нажмите на "), Utf("кнопку начать.")}));
    EXPECT_EQ(Find<QLineEdit>(Registration(), "Edit1")->text(), Utf("Иванов"));
    EXPECT_TRUE(Registration()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(journalPath));
}

TEST_F(WindowFlow, TheRegistrationFieldsTakeTheKeyboardAndEnterStartsNothing) {
    app.Start();
    // focusWidget() gives a widget only while its window is active, so the window is activated and
    // the events are processed before the first check.
    Registration()->activateWindow();
    QApplication::processEvents();
    auto* edit1 = Find<QLineEdit>(Registration(), "Edit1");
    EXPECT_EQ(QApplication::focusWidget(), edit1);
    // Starting from Edit1, four Tabs come back to Edit1, so the four fields form the whole Tab
    // cycle and the window's buttons are not part of it.
    const char* order[] = {"Edit2", "Edit3", "Edit4", "Edit1"};
    for (const char* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(Registration(), next)) << next;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(Registration(), "Edit4"));

    // Entering a field by the keyboard selects what it holds.
    Find<QLineEdit>(Registration(), "Edit1")->setText("abc");
    // Focus was on Edit4, so this Tab wraps round to Edit1, whose text was set while it had no
    // focus. The Backtab after it returns to Edit4, where "101" is typed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Find<QLineEdit>(Registration(), "Edit1")->selectedText(), "abc");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);

    QTest::keyClicks(QApplication::focusWidget(), "101");
    // Return is the main key and Enter the one on the number pad. Qt reports them as different
    // keys, so both are tried.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    // Lets a start that was merely queued happen before its absence is checked.
    QApplication::processEvents();
    EXPECT_FALSE(Crossword()->isVisible());
    EXPECT_FALSE(std::filesystem::exists(journalPath));
}

TEST_F(WindowFlow, ClosingTheCrosswordWithoutAJournalKeepsItOpenUntilTheJournalIsBack) {
    app.Start();
    std::vector<bool> openAfterClose;
    WhenVisible(Crossword(), [&] {
        // With the journal moved away, the crossword window cannot add its closing record. It must
        // then refuse to close, or the attempt's result would be lost.
        std::filesystem::rename(journalPath, folder / "aside");
        Crossword()->close();
        openAfterClose.push_back(Crossword()->isVisible());
        std::filesystem::rename(folder / "aside", journalPath);
        Crossword()->close();
        openAfterClose.push_back(Crossword()->isVisible());
    });
    ClickStart();
    // Open after the first close, closed after the second, once the file was back under its name.
    EXPECT_EQ(openAfterClose, std::vector<bool>({true, false}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "Cannot open file \"" + journalPath + "\". No such file or directory.");
    const std::string journal = ReadBytes(journalPath);
    // Two lines from the start and five from the close that succeeded; the refused close added
    // nothing.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 7);
}

TEST_F(WindowFlow, EveryControlHasANameAScreenReaderCanSay) {
    for (QWidget* window : std::initializer_list<QWidget*>{Registration(), Crossword(), &app.Help(),
                                                           &app.Instruction(), &app.Result()}) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // Just the controls a user operates are checked: buttons and text fields. Labels and
            // other child widgets are skipped.
            const bool input = qobject_cast<QAbstractButton*>(control) != nullptr ||
                               qobject_cast<QLineEdit*>(control) != nullptr ||
                               qobject_cast<QPlainTextEdit*>(control) != nullptr;
            if (!input) {
                continue;
            }
            auto* button = qobject_cast<QAbstractButton*>(control);
            // A button's own caption serves as its name, except a bare "?", which says nothing
            // when read aloud. Text fields have no caption, so they need an accessible name.
            const bool named =
                !control->accessibleName().isEmpty() ||
                (button != nullptr && !button->text().isEmpty() && button->text() != "?");
            EXPECT_TRUE(named) << window->objectName().toStdString() << "."
                               << control->objectName().toStdString();
        }
    }
    // The number in a button's object name is not its question number: SpeedButton49 is question
    // 10.
    EXPECT_EQ(Find<QToolButton>(Crossword(), "SpeedButton49")->accessibleName(), Utf("Вопрос 10"));
    EXPECT_EQ(Find<QLineEdit>(Crossword(), "Edit2")->accessibleName(), Utf("Ответ"));
    EXPECT_EQ(Find<QLineEdit>(Registration(), "Edit1")->accessibleName(), Utf("Фамилия"));
}

TEST_F(WindowFlow, EnterClosesTheHelpWindowFromItsFocusedButton) {
    app.Start();
    TForm3* help = &app.Help();
    QWidget* focused = nullptr;
    bool closedByEnter = false;
    WhenVisible(help, [&] {
        QApplication::processEvents();
        focused = QApplication::focusWidget();
        // If nothing has focus, the key goes to the window itself, so the test fails at the focus
        // check below and does not send a key to a null widget.
        QTest::keyClick(focused != nullptr ? focused : help, Qt::Key_Return);
        closedByEnter = !help->isVisible();
        // Closes the window in case Enter did not, since otherwise the click that opened it would
        // never return. The result is noted before this, so it is not masked.
        help->close();
    });
    QTest::mouseClick(Find<QToolButton>(Registration(), "SpeedButton31"), Qt::LeftButton);
    EXPECT_EQ(focused, Find<QPushButton>(help, "Button1"));
    EXPECT_TRUE(closedByEnter);
    EXPECT_TRUE(Registration()->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(journalPath));
}

// The result window is a window of its own, usable beside the modal crossword window and
// blocked, like every other visible window, under the instruction window.
TEST_F(WindowFlow, TheResultWindowStandsOnItsOwnBesideTheModalCrosswordWindow) {
    app.Start();
    TForm5* result = &app.Result();
    TForm4* instruction = &app.Instruction();
    // Filled in by the nested steps and checked after the loop ends. Everything starts as false,
    // so a step that never ran fails the test.
    struct {
        bool ownWindow = false;
        bool usableBeside = false;
        bool registrationDisabled = false;
        bool disabledUnderInstruction = false;
        bool clickIgnoredUnderInstruction = false;
        bool usableAfterInstruction = false;
        bool registrationKeptOpen = false;
    } seen;
    // Registered first because the instruction window is opened from within the crossword step
    // below.
    WhenVisible(instruction, [&] {
        QApplication::processEvents();
        // Blocked, not disabled: the windows keep their look.
        seen.disabledUnderInstruction = result->isEnabled() && Crossword()->isEnabled() &&
                                        Registration()->isEnabled() &&
                                        !TypingReaches(Find<QLineEdit>(Crossword(), "Edit2")) &&
                                        !TypingReaches(Find<QLineEdit>(Registration(), "Edit1"));
        // The same button does close the result window later, so its staying open here shows that
        // the click was blocked.
        QTest::mouseClick(Find<QPushButton>(result, "Button1"), Qt::LeftButton);
        seen.clickIgnoredUnderInstruction = result->isVisible();
        instruction->close();
    });
    WhenVisible(Crossword(), [&] {
        // Opening the result window does not hold this click: the lines below run while it is
        // still open.
        QTest::mouseClick(Find<QPushButton>(Crossword(), "Button3"), Qt::LeftButton);
        seen.ownWindow = result->isVisible() && result->parentWidget() == nullptr &&
                         result->windowHandle()->transientParent() == nullptr;
        // The window reports itself enabled, yet typing does not reach it. Modal blocking in Qt
        // leaves isEnabled() true, so TypingReaches is what tells blocked from usable.
        seen.registrationDisabled = Registration()->isEnabled() &&
                                    !TypingReaches(Find<QLineEdit>(Registration(), "Edit1")) &&
                                    TypingReaches(Find<QLineEdit>(Crossword(), "Edit2"));
        // Returns after the step above has closed the instruction window; the checks that follow
        // see the windows unblocked again.
        QTest::mouseClick(Find<QToolButton>(Crossword(), "SpeedButton31"), Qt::LeftButton);
        seen.usableAfterInstruction = result->isEnabled() && Crossword()->isEnabled();
        QTest::mouseClick(Find<QPushButton>(result, "Button1"), Qt::LeftButton);
        seen.usableBeside = !result->isVisible();
        // A blocked window takes no close command from the window system.
        QCloseEvent closeCommand;
        // Marks the event as coming from the window system. It then goes straight to notify,
        // because sendEvent would clear the mark. A new event counts as accepted, so a false
        // isAccepted() below means it was turned down.
        QSpontaneKeyEvent::setSpontaneous(&closeCommand);
        qApp->notify(Registration(), &closeCommand);
        seen.registrationKeptOpen = !closeCommand.isAccepted();
        Crossword()->close();
    });
    QTimer::singleShot(0, Registration(), [this] { ClickStart(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(seen.ownWindow);
    EXPECT_TRUE(seen.registrationDisabled);
    EXPECT_TRUE(seen.disabledUnderInstruction);
    EXPECT_TRUE(seen.clickIgnoredUnderInstruction);
    EXPECT_TRUE(seen.usableAfterInstruction);
    EXPECT_TRUE(seen.usableBeside);
    EXPECT_TRUE(seen.registrationKeptOpen);
    EXPECT_FALSE(instruction->isVisible());
}

TEST_F(WindowFlow, FieldsTakePastedTextOfAnyLengthIntoTheJournal) {
    app.Start();
    // Longer than the 32767 characters a QLineEdit takes by default, so a field left at that limit
    // would cut the text.
    const QString surname(40000, QChar(0x416)); // "Ж"
    QGuiApplication::clipboard()->setText(surname);
    auto* edit1 = Find<QLineEdit>(Registration(), "Edit1");
    edit1->setFocus();
    QTest::keySequence(edit1, QKeySequence::Paste);
    EXPECT_EQ(edit1->text().size(), surname.size());
    int answerLength = 0;
    WhenVisible(Crossword(), [&] {
        // The clipboard still holds the surname, so the answer field is given the same 40000
        // letters.
        auto* answer = Find<QLineEdit>(Crossword(), "Edit2");
        answer->setFocus();
        QTest::keySequence(answer, QKeySequence::Paste);
        answerLength = static_cast<int>(answer->text().size());
        Crossword()->close();
    });
    ClickStart();
    EXPECT_EQ(answerLength, surname.size());
    const std::string journal = ReadBytes(journalPath);
    // "Ж" is the single byte C6 in Windows-1251, so 40000 letters give 40000 bytes. The three
    // blanks after them are the separators before the empty name, patronymic and group.
    const std::string registration = " \r\n" + std::string(40000, '\xC6') + "   \r\n";
    EXPECT_TRUE(journal.starts_with(registration)) << "the journal holds " << journal.size();
}

} // namespace

namespace {

// Each modal text window stays above the window that opened it, and that window keeps its look
// while it takes no input.
TEST_F(WindowFlow, ModalWindowsStayAboveTheirOwnersWhichKeepTheirLook) {
    app.Start();
    TypeIdentity("Иванов", "Иван", "", "");
    TForm3* help = &app.Help();
    TForm4* instruction = &app.Instruction();
    // Seen while another window is active, as under the help window: without its caret.
    QWidget elsewhere;
    // Takes the activation away from the registration window before its picture is taken.
    elsewhere.show();
    elsewhere.activateWindow();
    QApplication::processEvents();
    const QImage registrationBefore = Registration()->grab().toImage();
    struct {
        bool helpOwned = false;
        bool registrationLooksTheSame = false;
        bool registrationBlocked = false;
        bool instructionOwned = false;
        bool resultNotOwned = false;
    } seen;
    WhenVisible(help, [&] {
        QApplication::processEvents();
        // The transient parent is what tells the window system which window to keep this one
        // above.
        seen.helpOwned = help->windowHandle()->transientParent() == Registration()->windowHandle();
        // Compared pixel by pixel: a disabled window would draw its fields and captions greyed.
        seen.registrationLooksTheSame = Registration()->grab().toImage() == registrationBefore;
        seen.registrationBlocked = !TypingReaches(Find<QLineEdit>(Registration(), "Edit2"));
        help->close();
    });
    QTest::mouseClick(Find<QToolButton>(Registration(), "SpeedButton31"), Qt::LeftButton);

    WhenVisible(instruction, [&] {
        seen.instructionOwned =
            instruction->windowHandle()->transientParent() == Crossword()->windowHandle();
        instruction->close();
    });
    WhenVisible(Crossword(), [&] {
        QTest::mouseClick(Find<QToolButton>(Crossword(), "SpeedButton31"), Qt::LeftButton);
        QTest::mouseClick(Find<QPushButton>(Crossword(), "Button3"), Qt::LeftButton);
        // The result window has no owner, so it can be placed behind the crossword window, unlike
        // the two text windows.
        seen.resultNotOwned = app.Result().windowHandle()->transientParent() == nullptr;
        Crossword()->close();
    });
    QTimer::singleShot(0, Registration(), [this] { ClickStart(); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(seen.helpOwned);
    EXPECT_TRUE(seen.registrationLooksTheSame);
    EXPECT_TRUE(seen.registrationBlocked);
    EXPECT_TRUE(seen.instructionOwned);
    EXPECT_TRUE(seen.resultNotOwned);
}

// A line copied with its line break (from a list, a table cell, a text file) reaches the
// journal without it, whichever paste key the student uses.
TEST_F(WindowFlow, PastedLinesEndAtTheFirstLineBreakOnTheirWayToTheJournal) {
    app.Start();
    // The rows cover text without a line break, with "\n" at its end and with "\r\n" between two
    // lines, where "101" is kept and "102" dropped. Both usual paste shortcuts, Ctrl+V and
    // Shift+Insert, meet a line break.
    const struct {
        const char* field;
        const char* clipboard;
        QKeySequence keys;
    } pastes[] = {
        {"Edit1", "Тестов", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"Edit2", "Тест\n", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"Edit3", "Сергеевич\n", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"Edit4", "101\r\n102\r\n", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    };
    for (const auto& paste : pastes) {
        QGuiApplication::clipboard()->setText(Utf(paste.clipboard));
        auto* field = Find<QLineEdit>(Registration(), paste.field);
        field->setFocus();
        QTest::keySequence(field, paste.keys);
    }
    // The field itself is already free of the line break, so the cut is made on pasting and not
    // when the journal is written.
    EXPECT_EQ(Find<QLineEdit>(Registration(), "Edit3")->text(), Utf("Сергеевич"));
    WhenVisible(Crossword(), [&] { Crossword()->close(); });
    ClickStart();
    // " ", then "Тестов Тест Сергеевич 101" in Windows-1251.
    EXPECT_TRUE(ReadBytes(journalPath)
                    .starts_with(" \r\n\xD2\xE5\xF1\xF2\xEE\xE2 \xD2\xE5\xF1\xF2 "
                                 "\xD1\xE5\xF0\xE3\xE5\xE5\xE2\xE8\xF7 101\r\n"));
}

} // namespace
