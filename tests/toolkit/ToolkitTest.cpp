/*
 * Exercises the toolkit's text helpers, message boxes, buttons, text fields and forms against real
 * widgets, so a running QApplication with a screen and a clipboard is needed. Most tests walk a
 * table of inputs and expected results. Tests that open message boxes create a MessageBoxCloser
 * first and afterwards read from its shown list what appeared. Where a table row depends on what
 * the rows before it left behind, such as a running click count or the text left in a field, the
 * order of the rows matters.
 */
#include "tests/support/UiTestSupport.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/UpperCaseEdit.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Toolkit, ApplicationTitleComesFromTheProgramFileName) {
    // The title is the last part of the path, after a slash or a backslash, cut at its first dot.
    // The first letter keeps its case and the rest goes to lower case: CROSSWORD.TRAINER.BIN gives
    // "Crossword", while "kross" stays as it is. A name that starts with a dot leaves nothing
    // before the cut, hence the empty title.
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/vitamin-crossword", "vitamin-crossword"},
        {"C:\\Program Files\\Trainer\\Vitamin-Crossword.exe", "Vitamin-crossword"},
        {"/opt/CROSSWORD.TRAINER.BIN", "Crossword"},
        {"kross", "kross"},
        {"/opt/.hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::ApplicationTitleFromPath(c.path), QString::fromUtf8(c.title)) << c.path;
    }
}

TEST(Toolkit, ErrorMessagesGainAFullStopOnlyAfterCharactersAboveIt) {
    // The last character decides, by its code. The slash is 0x2F, just above the full stop at
    // 0x2E, so "slash/" gains one; comma (0x2C), hyphen (0x2D), closing bracket (0x29) and space
    // (0x20) lie below and gain none. A message that ends in a full stop is not given a second,
    // and an empty one stays empty.
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Stream write error", "Stream write error."},
        {"Cannot open file \"x\". No such file or directory",
         "Cannot open file \"x\". No such file or directory."},
        {"Done.", "Done."},
        {"Trailing blank ", "Trailing blank "},
        {"List,", "List,"},
        {"(bracket)", "(bracket)"},
        {"dash-", "dash-"},
        {"slash/", "slash/."},
        {"digit 7", "digit 7."},
        {"Кириллица", "Кириллица."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::WithFullStop(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
    }
}

TEST(Toolkit, AFailingHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
    // The closer must exist before the handler runs, because the error box opens inside RunHandler
    // and is looked up in shown once the call has returned.
    MessageBoxCloser boxes;
    bool after = false;
    // RunHandler swallows the exception and reports it by returning false; the flag set after the
    // throw proves that the rest of the handler was abandoned.
    EXPECT_FALSE(toolkit::RunHandler([&] {
        throw std::runtime_error("Stream write error");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The exception's text passes through the full stop rule above, so the box shows one character
    // more than what() returns.
    EXPECT_EQ(boxes.shown[0].text, "Stream write error.");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.shown[0].title, toolkit::ApplicationTitle());
    // A handler that returns normally gives true and opens no box, so the count stays at the one
    // from the failure.
    EXPECT_TRUE(toolkit::RunHandler([] {}));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(Toolkit, TheSimpleMessageBoxHasNoIconAndTheApplicationTitle) {
    MessageBoxCloser boxes;
    toolkit::ShowMessage(QString::fromUtf8("Неправильно"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Неправильно"));
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::NoIcon);
    // The expected title is the name of this test program, so renaming the executable means
    // changing this line.
    EXPECT_EQ(boxes.shown[0].title, "toolkit_tests");
}

TEST(Toolkit, TheUpperCaseFieldTurnsTypedAndPastedLettersToUpperCase) {
    QWidget window;
    toolkit::TUpperCaseEdit field(&window);
    window.show();
    // Key presses and insert() reach the field by different ways, and both must convert. The
    // clear() between them keeps the typed text out of the second comparison.
    TypeText(&field, QString::fromUtf8("рахит ё abc"));
    EXPECT_EQ(field.text(), QString::fromUtf8("РАХИТ Ё ABC"));
    field.clear();
    field.insert(QString::fromUtf8("витамины"));
    EXPECT_EQ(field.text(), QString::fromUtf8("ВИТАМИНЫ"));
}

TEST(Toolkit, MessageAndErrorBoxesStandCentredOnTheScreenAsShownWithAPlainOk) {
    MessageBoxCloser boxes;
    toolkit::ShowMessage(QString::fromUtf8("Неправильно"));
    toolkit::ShowMessage(QString::fromUtf8("Не выбран ни один вопрос, нажмите на крoссворде "
                                           "номер вопроса и ответчайте."));
    toolkit::ShowErrorBox("Cannot open file \"/a/rather/long/path/to/the/journal/Reestr.dat\". "
                          "No such file or directory");
    ASSERT_EQ(boxes.shown.size(), 3u);
    // Texts of different lengths give boxes of different sizes, so a box placed before it got its
    // final size would be off centre here. One pixel of slack allows for the rounding of
    // QRect::center() when a width or height is even.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    for (const MessageBoxCloser::TShownBox& box : boxes.shown) {
        const QPoint offset = box.frame.center() - centre;
        EXPECT_LE(std::abs(offset.x()), 1) << box.text.toStdString();
        EXPECT_LE(std::abs(offset.y()), 1) << box.text.toStdString();
        EXPECT_FALSE(box.okHasIcon) << box.text.toStdString();
    }
}

TEST(Toolkit, EnterPressesAFocusedPushButtonAsTheSpaceBarDoes) {
    QWidget window;
    toolkit::TButton button("OK", &window);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    button.setFocus();
    // The clicks column is a running total, not a count per key: Return, keypad Enter and Space
    // bring it to 1, 2 and 3, and the letter A leaves it at 3. Rows can't be reordered without
    // recounting.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},
        {Qt::Key_Enter, Qt::KeypadModifier, 2},
        {Qt::Key_Space, Qt::NoModifier, 3},
        {Qt::Key_A, Qt::NoModifier, 3},
    };
    for (const auto& c : cases) {
        QTest::keyClick(&button, c.key, c.modifiers);
        EXPECT_EQ(clicks, c.clicks) << c.key;
    }
    // With both flags off, Qt's own Enter handling for default buttons doesn't apply, so the
    // clicks above come from the button's own behaviour.
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.autoDefault());
}

TEST(Toolkit, TextFieldsTakeTextOfAnyLength) {
    QWidget window;
    toolkit::TEdit field(&window);
    toolkit::TUpperCaseEdit upper(&window);
    window.show();
    // QLineEdit stops at 32767 characters unless told otherwise, so 100000 would be cut on paste
    // if the limit were left in place. The extra "z" shows that typing still works beyond that
    // length.
    const QString longText(100000, QChar(0x44F)); // "я"
    QGuiApplication::clipboard()->setText(longText);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{&field, &upper}) {
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::Paste);
        EXPECT_EQ(edit->text().size(), longText.size());
        TypeText(edit, "z");
        EXPECT_EQ(edit->text().size(), longText.size() + 1);
    }
}

} // namespace

namespace {

// Text inserted into a single-line field, by paste or drop, is taken up to its first line
// break; what the field held around the cursor stays.
TEST(Toolkit, SingleLineFieldsTakeInsertedTextUpToTheFirstLineBreak) {
    // The cursor ends just after what was inserted. With "ab" and the cursor at 1, "x\ny" adds one
    // character and leaves it at 2; "tab\tstays" has nine characters, the tab being no line break,
    // and leaves it at 10. Text that begins with a break inserts nothing and moves nothing.
    const struct {
        const char* held;
        int cursor;
        const char* inserted;
        const char* result;
        int cursorAfter;
    } cases[] = {
        {"", 0, "рахит\n", "рахит", 5},
        {"", 0, "рахит\r\nцинга", "рахит", 5},
        {"", 0, "\r\nрахит", "", 0},
        {"ab", 1, "x\ny", "axb", 2},
        {"ab", 2, "cd\r", "abcd", 4},
        {"ab", 0, "\n", "ab", 0},
        {"ab", 1, "tab\tstays", "atab\tstaysb", 10},
    };
    QWidget window;
    toolkit::TEdit field(&window);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inserted);
        field.setText(QString::fromUtf8(c.held));
        field.setCursorPosition(c.cursor);
        field.insert(QString::fromUtf8(c.inserted));
        EXPECT_EQ(field.text(), QString::fromUtf8(c.result));
        EXPECT_EQ(field.cursorPosition(), c.cursorAfter);
    }
    // Typing still works after a cut paste, and the upper-case field does the same.
    TypeText(&field, "z");
    // The last row left the cursor at 10, in front of the final "b", which is where the typed "z"
    // lands.
    EXPECT_EQ(field.text(), QString::fromUtf8("atab\tstayszb"));
    toolkit::TUpperCaseEdit upper(&window);
    upper.setFocus();
    QGuiApplication::clipboard()->setText(QString::fromUtf8("цинга\r\n"));
    QTest::keySequence(&upper, QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    EXPECT_EQ(upper.text(), QString::fromUtf8("ЦИНГА"));
}

// The push button with the focus in its window wears the dark default-button frame, also while
// another window is active; the others do not.
TEST(Toolkit, TheFocusedPushButtonWearsTheDefaultButtonFrame) {
    QWidget window;
    window.resize(200, 100);
    toolkit::TButton first("ОК", &window);
    toolkit::TButton second("Результат", &window);
    first.setGeometry(10, 10, 57, 25);
    second.setGeometry(80, 10, 65, 25);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    // Looks at the button's top pixel row and reports the frame only if the whole width has the
    // palette's shadow colour; a few dark pixels don't count. The conversion to RGB32 makes alpha
    // opaque, so pixels compare equal to QColor::rgb().
    const auto outline = [](QPushButton& button) {
        const QImage shot = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb shadow = button.palette().color(QPalette::Shadow).rgb();
        int dark = 0;
        for (int x = 0; x < shot.width(); ++x) {
            dark += shot.pixel(x, 0) == shadow ? 1 : 0;
        }
        return dark == shot.width();
    };
    first.setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(outline(first));
    EXPECT_FALSE(outline(second));
    // Tab goes to the second button because it was created after the first.
    QTest::keyClick(&first, Qt::Key_Tab);
    EXPECT_FALSE(outline(first));
    EXPECT_TRUE(outline(second));

    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    // Without this check the last expectation would prove nothing, since the frame must survive
    // while another window is the active one.
    ASSERT_NE(QApplication::activeWindow(), &window);
    EXPECT_TRUE(outline(second));
}

} // namespace

namespace {

// A window that would stand out of the screen's work area (a forced scale, a small screen) is
// moved into it when shown, a sizeable one also made smaller; one that fits stays where it was
// placed.
TEST(Toolkit, WindowsAreShownInsideTheScreensWorkArea) {
    using TBorder = toolkit::TForm::TBorder;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The two rows that must not move need a work area that holds a 1046 x 677 window at (1, 1)
    // together with its frame; on a smaller test screen they fail. The third row is larger than
    // the area, so it passes only if the form is shrunk as well as moved. The fourth starts 100 px
    // short of the right edge and, being 307 wide, would run 206 px past it.
    const struct {
        TBorder border;
        QRect placement;
        bool moves;
    } cases[] = {
        {TBorder::Sizeable, {1, 1, 1046, 677}, false},
        {TBorder::ToolWindow, {192, 113, 307, 264}, false},
        {TBorder::Sizeable, {1, 1, area.width() + 300, area.height() + 200}, true},
        {TBorder::ToolWindow, {area.right() - 100, area.bottom() - 50, 307, 264}, true},
        {TBorder::None, {-40, -30, 580, 477}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement.x());
        toolkit::TForm form(c.border);
        form.SetPlacement(c.placement.x(), c.placement.y(), c.placement.width(),
                          c.placement.height());
        form.show();
        QApplication::processEvents();
        // The outer frame is measured, not the client area, and only after the show events have
        // been handled. pos() below also includes the frame, so it can be compared with the
        // placement asked for.
        const QRect outer = form.frameGeometry();
        EXPECT_TRUE(area.contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        EXPECT_EQ(form.pos() != c.placement.topLeft(), c.moves);
    }
}

} // namespace
