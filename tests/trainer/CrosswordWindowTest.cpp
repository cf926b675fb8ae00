/*
 * Plays through the vitamin crossword in the trainer's real windows as a student would. A click on
 * a number button selects an entry and empties the answer field; the OK button or Enter then
 * compares the typed text with the answer, and either uncovers letters on the board and raises the
 * count or opens a message box. The result button passes the current count on to the result
 * window, and the instruction button opens a modal window. Widgets are looked up by object name,
 * so renaming one in a form breaks tests here. Calls that open a modal window don't return until
 * it closes, so whatever must happen inside it is arranged beforehand.
 */
#include "puzzle/Crossword.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"
#include "toolkit/EtchedLine.h"
#include "toolkit/Fonts.h"
#include "toolkit/Memo.h"
#include "trainer/HelpTw.h"
#include "trainer/JpegImage.h"
#include "trainer/PrimFRM.h"
#include "trainer/Rezult.h"

#include <QClipboard>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using namespace trainer;

using namespace puzzle;

QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

// Object names of the number buttons, in the order of the entries they select: position 0 belongs
// to entry 1, position 1 to entry 2. The numbers in the names follow no order, so a new button has
// to be put in its entry's place.
const char* const kButtonOf[] = {"SpeedButton48", "SpeedButton36", "SpeedButton47", "SpeedButton42",
                                 "SpeedButton44", "SpeedButton43", "SpeedButton45", "SpeedButton41",
                                 "SpeedButton46", "SpeedButton49"};
// The panel that holds an entry's cells, keyed by entry number.
const std::map<int, const char*> kStripOf = {
    {1, "Panel39"}, {2, "Panel6"},  {3, "Panel38"}, {4, "Panel36"}, {5, "Panel41"},
    {6, "Panel37"}, {7, "Panel40"}, {8, "Panel15"}, {9, "Panel42"}, {10, "Panel5"}};
// Entries that run across keep their letters inside one child widget, which is shown or hidden as
// a whole. The odd entries run down and have no such widget; their letter labels are found by name
// and uncovered one by one, so looking one of them up here with at() throws.
const std::map<int, const char*> kWordOf = {
    {10, "Label3"}, {8, "Label43"}, {2, "Label146"}, {4, "Label147"}, {6, "Label148"}};

// Gives an empty array if the file can't be opened. The tests that check the picture then fail on
// their own expectations, not here.
QByteArray BoardPicture() {
    QFile file(CROSSWORD_SOURCE_DIR "/assets/board.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a fresh main window, instruction window and result window for each test, with a journal
// in a temporary folder. Members are initialised in the order they are declared, not in the order
// of the initialiser list, so folder must stay above journalPath and journalPath above form1.
// Destruction runs the other way round, so the folder outlives the windows.
class CrosswordWindow : public ::testing::Test {
  protected:
    CrosswordWindow()
        : journalPath(folder / "Reestr.dat"),
          form1(puzzle::VitaminCrossword(), journalPath, BoardPicture()), form4(),
          form5(&resultWindow) {
        // The main window only emits requests and doesn't know the other two windows; these
        // connections join them. Without them the instruction and result buttons would have no
        // visible effect.
        QObject::connect(&form1, &TForm1::instructionRequested, &form4, &TForm4::ShowModal);
        QObject::connect(&form1, &TForm1::resultRequested, form5, &TForm5::ShowLines);
        form1.show();
        // Focus checks need an active window, and activation takes effect only once the pending
        // events have been handled.
        form1.activateWindow();
        QApplication::processEvents();
    }

    // Takes an entry number from 1 to 10; other values would read outside the array. Choosing also
    // empties the answer field, which is why tests call this before typing a new answer.
    void Choose(int entry) {
        QTest::mouseClick(Find<QToolButton>(&form1, kButtonOf[entry - 1]), Qt::LeftButton);
    }
    // Types into whatever the answer field already holds, and the field turns letters to upper
    // case. Without a Choose before it, the text joins the previous answer.
    void Type(const char* text) { TypeText(Edit2(), Utf(text)); }
    void ClickOk() { QTest::mouseClick(Find<QPushButton>(&form1, "Button2"), Qt::LeftButton); }
    void PressEnter() { QTest::keyClick(Edit2(), Qt::Key_Return); }
    QLineEdit* Edit2() { return Find<QLineEdit>(&form1, "Edit2"); }
    QString Count() { return Find<QLabel>(&form1, "Label143")->text(); }
    QStringList ResultLines() { return Find<toolkit::TMemo>(form5, "Memo1")->Lines(); }

    // The letters of a strip that show, in order; "." for a hidden cell.
    QString Visible(int entry) {
        QWidget* strip = Find<QWidget>(&form1, kStripOf.at(entry));
        // For an across entry the visibility of the word widget decides for all its letters, so
        // the result is either the whole word or nothing but dots. isVisibleTo() asks whether the
        // widget would show within form1, so the answer doesn't depend on whether the form itself
        // is on screen.
        if (kWordOf.count(entry) != 0) {
            QWidget* word = Find<QWidget>(strip, kWordOf.at(entry));
            QString letters;
            for (QLabel* label : word->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                letters += word->isVisibleTo(&form1) ? label->text() : ".";
            }
            return letters;
        }
        QString letters;
        // Down entries have labels named after the strip and numbered from 1, for example
        // Panel39Letter1. The loop ends at the first number without a label, so a gap in the
        // numbering would cut the string short.
        for (int k = 1;; ++k) {
            auto* label =
                strip->findChild<QLabel*>(QString("%1Letter%2").arg(kStripOf.at(entry)).arg(k));
            if (label == nullptr) {
                return letters;
            }
            letters += label->isVisibleTo(&form1) ? label->text() : ".";
        }
    }

    TempFolder folder;
    std::string journalPath;
    TForm1 form1;
    TForm4 form4;
    TForm5 resultWindow;
    TForm5* form5;
    MessageBoxCloser boxes;
};

TEST_F(CrosswordWindow, StartsEmptyWithTheClueBoxFocusedAndThePictureShown) {
    // The count label starts with a caption in place of a number; the first check replaces it,
    // even one that finds nothing right.
    EXPECT_EQ(Count(), Utf("Кол-во"));
    EXPECT_TRUE(Find<QLineEdit>(&form1, "Edit1")->text().isEmpty());
    EXPECT_TRUE(Edit2()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(&form1, "Memo1"));
    for (int entry = 1; entry <= 10; ++entry) {
        // A strip is wholly covered when its string consists of dots alone, so the count of dots
        // equals its length.
        EXPECT_EQ(Visible(entry).count('.'), Visible(entry).size()) << entry;
    }
    EXPECT_EQ(Find<QLabel>(&form1, "Image2")->pixmap().size(), QSize(640, 474));
    EXPECT_TRUE(form1.windowTitle().startsWith(Utf("Кроcсворд по фармакологии. ")));
    // U+0063 is the Latin letter c. The title carries it among its Cyrillic letters, so retyping
    // the word in pure Cyrillic makes both title checks fail.
    EXPECT_TRUE(form1.windowTitle().contains(QChar(0x63)));
    EXPECT_EQ(form1.size(), QSize(1046, 677));
    auto* one = Find<QToolButton>(&form1, "SpeedButton48");
    auto* two = Find<QToolButton>(&form1, "SpeedButton36");
    EXPECT_EQ(one->palette().color(QPalette::ButtonText), QColor(255, 255, 255));
    EXPECT_EQ(two->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    // A button without a focus policy leaves the keyboard where it was when clicked, so choosing a
    // number doesn't take the focus from the answer field.
    EXPECT_EQ(one->focusPolicy(), Qt::NoFocus);
}

TEST_F(CrosswordWindow, ABrokenPictureLeavesTheBoardWithoutIt) {
    // The data opens like a JPEG and then turns to nonsense. The length of 12 is three marker
    // bytes, eight characters of text and the closing NUL. A second journal name keeps this window
    // away from the fixture's file.
    TForm1 broken(puzzle::VitaminCrossword(), folder / "other.dat",
                  QByteArray("\xFF\xD8\xFF garbage", 12));
    broken.show();
    QApplication::processEvents();
    EXPECT_TRUE(broken.isVisible());
    EXPECT_TRUE(Find<QLabel>(&broken, "Image2")->pixmap().isNull());
    EXPECT_NE(broken.findChild<QWidget*>("Panel6"), nullptr);
}

TEST_F(CrosswordWindow, SolvingEntryTwoShowsItsWordAndOneLetterOfEachStripItCrosses) {
    Choose(2);
    Type("цианокобаламин");
    ClickOk();
    EXPECT_TRUE(boxes.shown.empty());
    // Solving an across entry uncovers its own word and, in each down strip it crosses, the one
    // shared cell. Strip 1 has eight cells and meets this word at its second, so only И shows
    // there. The other across entries share no cell with it and stay covered.
    EXPECT_EQ(Visible(2), Utf("ЦИАНОКОБАЛАМИН"));
    EXPECT_EQ(Visible(1), Utf(".И......"));
    EXPECT_EQ(Visible(3), Utf("....Н"));
    EXPECT_EQ(Visible(5), Utf(".....О."));
    EXPECT_EQ(Visible(7), Utf(".......А....."));
    EXPECT_EQ(Visible(9), Utf(".........И....."));
    for (const int other : {4, 6, 8, 10}) {
        EXPECT_EQ(Visible(other).count('.'), Visible(other).size()) << other;
    }
    EXPECT_EQ(Count(), "1");
}

TEST_F(CrosswordWindow, TypedAnswersAreJudgedByTheirExactLetters) {
    // Spaces are not trimmed, so an extra one before or after makes the answer wrong, and so does
    // an empty field. The fourth row looks like the right word but is made partly of other
    // characters, which the comparison by exact letters rejects. Entry 10 is solved in the first
    // row; the wrong answers after it must not take it back.
    const struct {
        int entry;
        const char* typed;
        const char* field;
        bool right;
    } cases[] = {
        {10, "рахит", "РАХИТ", true},
        {10, "рахит ", "РАХИТ ", false},
        {10, " РАХИТ", " РАХИТ", false},
        {10, "PAXИТ", "PAXИТ", false},
        {8, "", "", false},
        {4, "тиамин", "ТИАМИН", true},
    };
    int solved = 0;
    for (const auto& c : cases) {
        // Emptied for each row, so that Texts() holds just the message of the check about to be
        // made.
        boxes.shown.clear();
        Choose(c.entry);
        Type(c.typed);
        EXPECT_EQ(Edit2()->text(), Utf(c.field)) << c.typed;
        ClickOk();
        // The expected count rises only on rows marked right: it is 1 after the first row, stays 1
        // through the four wrong ones and reaches 2 with the last.
        solved += c.right ? 1 : 0;
        EXPECT_EQ(boxes.Texts(), c.right ? QStringList() : QStringList{Utf("Неправильно")})
            << c.typed;
        EXPECT_EQ(Count(), QString::number(solved)) << c.typed;
        EXPECT_EQ(Edit2()->text(), Utf(c.field)) << "the check leaves the field as typed";
    }
    EXPECT_EQ(Visible(10), Utf("РАХИТ"));
    // "10" never touches entry 1.
    EXPECT_EQ(Visible(1), Utf("...А...."));
}

TEST_F(CrosswordWindow, OkWithoutAQuestionTellsTheStudentThenCountsZero) {
    Type("витамины");
    ClickOk();
    EXPECT_EQ(boxes.Texts(),
              QStringList{Utf("Не выбран ни один вопрос, нажмите на крoссворде номер вопроса и "
                              "ответчайте.")});
    // Even a check without a chosen question writes the count, so the starting caption gives way
    // to "0" and the result window can work out a mark.
    EXPECT_EQ(Count(), "0");
    QTest::mouseClick(Find<QPushButton>(&form1, "Button3"), Qt::LeftButton);
    // Just the first two lines are compared, because the others carry the date and the times of
    // the run.
    EXPECT_EQ(ResultLines().mid(0, 2), QStringList({Utf("кол-во отвеченных 0"), Utf("Оценка 2")}));
}

TEST_F(CrosswordWindow, TheClockTicksWhileAMessageIsOpen) {
    // The box is left open longer than the clock's step. ClickOk() returns only after it has
    // closed, so a changed time label shows that timer events were still handled while the message
    // was up.
    boxes.CloseAfter(std::chrono::milliseconds(2500));
    auto* time = Find<QLabel>(&form1, "Label142");
    const QString before = time->text();
    ClickOk(); // no question chosen: the message stays open for 2.5 s, two ticks of the clock
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(time->text(), before);
}

TEST_F(CrosswordWindow, EnterDoesWhatOkDoesAndARightAnswerStaysRight) {
    Choose(6);
    Type("ретинол");
    PressEnter();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Visible(6), Utf("РЕТИНОЛ"));
    EXPECT_EQ(Count(), "1");

    // Choosing a solved entry again empties the field but leaves its letters on the board. The
    // wrong answer typed next brings the message, yet neither covers the word nor lowers the
    // count.
    Choose(6);
    EXPECT_TRUE(Edit2()->text().isEmpty());
    Type("ретинал");
    PressEnter();
    EXPECT_EQ(boxes.Texts(), QStringList{Utf("Неправильно")});
    EXPECT_EQ(Visible(6), Utf("РЕТИНОЛ"));
    EXPECT_EQ(Count(), "1");

    PressEnter();
    // The list isn't cleared in between, so the second box means that Enter checks again even
    // though the text hasn't changed.
    EXPECT_EQ(boxes.shown.size(), 2u);
    Choose(1);
    EXPECT_EQ(Find<QLineEdit>(&form1, "Edit1")->text(), "1");
    EXPECT_EQ(Find<toolkit::TMemo>(&form1, "Memo1")->Lines().size(), 1);
    EXPECT_TRUE(
        Find<toolkit::TMemo>(&form1, "Memo1")->Lines()[0].startsWith(Utf("От лат. \"vita\"")));
}

TEST_F(CrosswordWindow, TheResultWindowShowsFiveLinesAndOnlyChangesOnRequest) {
    auto* result = Find<QPushButton>(&form1, "Button3");
    QTest::mouseClick(result, Qt::LeftButton);
    // The second click must replace the lines; if they were added to the old ones there would be
    // ten instead of five.
    QTest::mouseClick(result, Qt::LeftButton);
    ASSERT_TRUE(form5->isVisible());
    const QStringList first = ResultLines();
    ASSERT_EQ(first.size(), 5);
    // Nothing has been checked yet, so the count label still holds its caption, which is copied as
    // it stands, and the mark line has no number after it.
    EXPECT_EQ(first[0], Utf("кол-во отвеченных Кол-во"));
    EXPECT_EQ(first[1], Utf("Оценка"));
    EXPECT_EQ(first[2], Utf("Дата ") + Find<QLabel>(&form1, "Label4")->text());
    EXPECT_TRUE(first[3].startsWith(Utf("Время начала ")));
    EXPECT_TRUE(first[4].startsWith(Utf("Время окончания ")));

    Choose(8);
    Type("цинга");
    ClickOk();
    // An answer given while the result window is open doesn't reach it; the lines stay as they
    // were until the button is clicked again.
    EXPECT_EQ(ResultLines().mid(0, 2), first.mid(0, 2));
    QTest::mouseClick(result, Qt::LeftButton);
    EXPECT_EQ(ResultLines().mid(0, 2), QStringList({Utf("кол-во отвеченных 1"), Utf("Оценка 2")}));
    EXPECT_EQ(ResultLines().size(), 5);

    QTest::mouseClick(Find<QPushButton>(form5, "Button1"), Qt::LeftButton);
    EXPECT_FALSE(form5->isVisible());
    // Closing hides the window without clearing it, so its text can still be read.
    EXPECT_EQ(ResultLines().size(), 5);
}

TEST_F(CrosswordWindow, TheInstructionWindowOpensModallyAndLeavesTheStateAsItWas) {
    Choose(3);
    Type("рутин");
    QStringList lines;
    bool modal = false;
    // Has to be registered before the click below, because that click doesn't return until the
    // modal window closes. The callback copies what it sees into local variables, which are
    // checked afterwards, and then closes the window with its own button.
    WhenVisible(&form4, [&] {
        modal = QApplication::activeModalWidget() == &form4 && form4.pos() == QPoint(260, 221) &&
                form4.size() == QSize(580, 477);
        lines = Find<toolkit::TMemo>(&form4, "Memo1")->Lines();
        QTest::mouseClick(Find<QPushButton>(&form4, "Button1"), Qt::LeftButton);
    });
    QTest::mouseClick(Find<QToolButton>(&form1, "SpeedButton31"), Qt::LeftButton);
    EXPECT_TRUE(modal);
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], Utf("   Для того, чтобы ответить на вопрос"));
    EXPECT_EQ(lines[3], Utf("введите ответ в поле и нажмите на кнопку (ОК)."));
    EXPECT_EQ(lines[12], Utf("то есть полоса прокрутки справа на окне "));
    EXPECT_EQ(lines[16], Utf("   Желаю удачи!"));
    EXPECT_EQ(Edit2()->text(), Utf("РУТИН"));
    EXPECT_EQ(Find<QLineEdit>(&form1, "Edit1")->text(), "3");
}

TEST_F(CrosswordWindow, TheBoardKeepsItsSizeWhenTheWindowShrinks) {
    auto* board = Find<QWidget>(&form1, "GroupBox3");
    auto* strip = Find<QWidget>(&form1, "Panel42");
    const QRect stripBefore = strip->geometry();
    auto* area = form1.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // At 600 px the left box keeps its 385 px and the board still starts at 385, so the window
    // simply cuts the board off. No scroll bar appears, because the left box alone fits.
    form1.resize(600, 300);
    QApplication::processEvents();
    EXPECT_EQ(strip->geometry(), stripBefore);
    EXPECT_EQ(Find<QWidget>(&form1, "GroupBox4")->width(), 385);
    EXPECT_EQ(Find<QWidget>(&form1, "GroupBox4")->height(), 300 - 19);
    EXPECT_EQ(board->x(), 385);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << "the board never brings scroll bars";

    // Now the window is narrower than the 385 px of the left box, and that is what brings the
    // horizontal scroll bar.
    form1.resize(300, 300);
    QApplication::processEvents();
    EXPECT_EQ(Find<QWidget>(&form1, "GroupBox4")->width(), 385);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

TEST_F(CrosswordWindow, EnterPressesTheFocusedPushButtonsAndStillChecksFromTheAnswerField) {
    // A window manager gives the keyboard back to the window once a message box has gone.
    const auto activate = [](QWidget* window) {
        window->activateWindow();
        QApplication::processEvents();
    };
    Edit2()->setFocus();
    QTest::keyClick(Edit2(), Qt::Key_Tab);
    auto* ok = Find<QPushButton>(&form1, "Button2");
    ASSERT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Return);
    // No question has been chosen, so every check opens a box; two boxes would mean that Enter had
    // both pressed the button and run the check by another way.
    EXPECT_EQ(boxes.Texts().size(), 1) << "ОК checks once";
    EXPECT_EQ(Count(), "0");

    activate(&form1);
    Choose(10);
    Type("рахит");
    QTest::keyClick(Edit2(), Qt::Key_Return);
    // This answer is right and adds no message, so the total stays at the one from before. A
    // second check, or a press of a button as well, would show up as an extra message or a
    // different count.
    EXPECT_EQ(boxes.Texts().size(), 1) << "Enter in the answer field checks once, no button too";
    EXPECT_EQ(Count(), "1");

    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Tab);
    auto* result = Find<QPushButton>(&form1, "Button3");
    ASSERT_EQ(QApplication::focusWidget(), result);
    QTest::keyClick(result, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(form5->isVisible());
    EXPECT_EQ(ResultLines()[0], Utf("кол-во отвеченных 1"));

    // In the result window the text box comes first; Tab, then Enter closes it.
    activate(form5);
    auto* memo = Find<QWidget>(form5, "Memo1");
    ASSERT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClick(memo, Qt::Key_Tab);
    auto* close = Find<QPushButton>(form5, "Button1");
    ASSERT_EQ(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Return);
    EXPECT_FALSE(form5->isVisible());
    EXPECT_EQ(ResultLines().size(), 5);
}

TEST_F(CrosswordWindow, EnterClosesTheInstructionWindowFromItsFocusedButton) {
    QWidget* focused = nullptr;
    bool closedByEnter = false;
    WhenVisible(&form4, [&] {
        QApplication::processEvents();
        focused = QApplication::focusWidget();
        // If nothing has the focus, the key goes to the window itself, so keyClick() never gets a
        // null widget and the comparison of focused below reports the failure.
        QTest::keyClick(focused != nullptr ? focused : &form4, Qt::Key_Return);
        // Recorded before close(), which is there to end the modal window if Enter did not;
        // otherwise the click below would never return and the run would hang.
        closedByEnter = !form4.isVisible();
        form4.close();
    });
    QTest::mouseClick(Find<QToolButton>(&form1, "SpeedButton31"), Qt::LeftButton);
    EXPECT_EQ(focused, Find<QPushButton>(&form4, "Button1"));
    EXPECT_TRUE(closedByEnter);
}

// The picture under a number button, from the window as drawn; the digit itself is left out.
TEST_F(CrosswordWindow, NumberButtonsShowThePictureAroundTheirDigitsAtRestHoveredAndPressed) {
    const QImage picture =
        trainer::DecodeJpeg(BoardPicture()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    auto* board = Find<QWidget>(&form1, "GroupBox3");
    const QPoint imageAt = Find<QLabel>(&form1, "Image2")->pos();
    for (const char* name : {"SpeedButton48", "SpeedButton45"}) {
        auto* button = Find<QToolButton>(&form1, name);
        const QRect place = button->geometry();
        // The digit's bounding box, widened by two or three pixels for smoothed edges. Pixels
        // inside it are left out of the comparison with the picture.
        const QRect digit = QFontMetrics(button->font())
                                .boundingRect(button->rect(), Qt::AlignCenter, button->text())
                                .adjusted(-2, -2, 3, 3);
        const QColor light = button->palette().color(QPalette::Light);
        const QColor dark = button->palette().color(QPalette::Dark);
        enum class TState { Rest, Hovered, Pressed };
        for (const TState state : {TState::Rest, TState::Hovered, TState::Pressed}) {
            // Takes the pointer off the button first, so the hover of the previous state can't
            // leak into the next one.
            QTest::mouseMove(board, QPoint(650, 640));
            if (state != TState::Rest) {
                QTest::mouseMove(button, button->rect().center());
            }
            if (state == TState::Pressed) {
                QTest::mousePress(button, Qt::LeftButton);
            }
            // Grabs the board rather than the button, so the shot holds what is really drawn at
            // that place, picture included.
            const QImage shot = board->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
            if (state == TState::Pressed) {
                // The button must come up again before the next state is tried. Releasing over it
                // also completes a click and chooses the entry, but the shot has been taken by
                // then.
                QTest::mouseRelease(button, Qt::LeftButton);
            }
            ASSERT_EQ(shot.size(), place.size());
            int differing = 0;
            int frameWrong = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb seen = shot.pixel(x, y);
                    // Moves from button to picture coordinates: the button's place on the board,
                    // less the picture's place, plus the pixel within the button. A button at
                    // (100, 80) over a picture at (10, 20) would start at picture pixel (90, 60).
                    const QRgb beneath = picture.pixel(place.topLeft() - imageAt + QPoint(x, y));
                    const bool edge =
                        x == 0 || y == 0 || x == shot.width() - 1 || y == shot.height() - 1;
                    const bool corner =
                        (x == 0 || x == shot.width() - 1) && (y == 0 || y == shot.height() - 1);
                    if (!edge) {
                        differing += !digit.contains(x, y) && seen != beneath ? 1 : 0;
                    } else if (!corner) {
                        // The top and left edges are light and the others dark when hovered, which
                        // looks raised; pressing swaps them, which looks sunken. At rest the edge
                        // shows the picture. Corners are skipped because two edges of different
                        // colour meet there.
                        const bool nearEdge = x == 0 || y == 0;
                        QRgb expected = beneath;
                        if (state == TState::Hovered) {
                            expected = (nearEdge ? light : dark).rgb();
                        } else if (state == TState::Pressed) {
                            expected = (nearEdge ? dark : light).rgb();
                        }
                        frameWrong += seen != expected ? 1 : 0;
                    }
                }
            }
            EXPECT_EQ(differing, 0) << name << " state " << static_cast<int>(state);
            EXPECT_EQ(frameWrong, 0) << name << " state " << static_cast<int>(state);
        }
    }
}

TEST_F(CrosswordWindow, TheDateAndTimeCaptionsSitOnTheFrameAndTheAreasTakeTheirColours) {
    for (const auto& [boxName, labelName] :
         {std::pair{"GroupBox1", "Label4"}, std::pair{"GroupBox2", "Label142"}}) {
        auto* box = Find<QGroupBox>(&form1, boxName);
        auto* label = Find<QLabel>(box, labelName);
        // Filled by hand with what the style needs to place the caption, since QGroupBox's own
        // method for this is protected. If the box's title or alignment changes, the rectangle
        // follows.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.lineWidth = 1;
        const QRect caption = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, box);

        // The frame's top line: the first row that is not the box's own colour, at its left end.
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb fill = toolkit::colours::kLightGreen.rgb();
        int frameTop = 0;
        while (frameTop < shot.height() && shot.pixel(1, frameTop) == fill) {
            ++frameTop;
        }
        EXPECT_GT(frameTop, caption.top()) << boxName;
        EXPECT_LT(frameTop, caption.bottom()) << boxName;
        // The label stands below the frame's two lines and leaves them whole above it, beside
        // the caption.
        EXPECT_GT(label->y(), frameTop + 1) << boxName;
        // Counts pixels in the frame's row that differ from the line at the left end, across the
        // width of the label. It starts three pixels to the right of the caption, because the line
        // is interrupted at the caption itself.
        int broken = 0;
        for (int x = label->x(); x <= label->geometry().right(); ++x) {
            if (x > caption.right() + 2) {
                broken += shot.pixel(x, frameTop) != shot.pixel(1, frameTop) ? 1 : 0;
            }
        }
        EXPECT_EQ(broken, 0) << boxName;
        // Makes sure the reference pixel really belongs to a line, so that the comparison above
        // isn't one of background with background.
        EXPECT_NE(shot.pixel(1, frameTop), fill) << boxName;
    }
    const QImage left = Find<QWidget>(&form1, "GroupBox4")->grab().toImage();
    // The sampled points must lie on bare background; a widget moved over (250, 560) or (600, 600)
    // would change the colour found.
    EXPECT_EQ(QColor(left.pixel(250, 560)), QColor(192, 220, 192));
    const QImage board = Find<QWidget>(&form1, "GroupBox3")->grab().toImage();
    EXPECT_EQ(QColor(board.pixel(600, 600)), QColor(255, 255, 255));
}

TEST_F(CrosswordWindow, TextsTakeTheirPixelHeightsAndFitTheirPlacesInTheFaceInUse) {
    // The face actually chosen must honour each character height: a bitmap face whose strikes are
    // picked by cell height draws 11 px as 13 px, and "Кол-во правильных" then runs into the count.
    const struct {
        const char* control;
        int pixelHeight;
    } kHeights[] = {{"Label144", 11}, {"Button3", 11}, {"Label143", 13}, {"Label1", 16},
                    {"Memo1", 16},    {"Edit2", 16},   {"Edit1", 24}};
    for (const auto& [control, pixelHeight] : kHeights) {
        SCOPED_TRACE(control);
        // QFontInfo reports the font actually matched, whereas QFont would only repeat the size
        // asked for.
        EXPECT_EQ(QFontInfo(Find<QWidget>(&form1, control)->font()).pixelSize(), pixelHeight);
    }

    Choose(7);
    // The empty answer is wrong, and the check turns the count label from its caption into a
    // number, so the widths below are measured with the text seen during play.
    ClickOk();
    auto* caption = Find<QLabel>(&form1, "Label144");
    auto* count = Find<QLabel>(&form1, "Label143");
    EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    // right() is the last pixel inside the caption, so this asks for at least one free column
    // between it and the count.
    EXPECT_LE(caption->geometry().right(), count->x() - 2);
    EXPECT_GE(count->width(), count->fontMetrics().horizontalAdvance(count->text()));

    for (const char* name : {"Button2", "Button3"}) {
        SCOPED_TRACE(name);
        auto* button = Find<QPushButton>(&form1, name);
        const int frame =
            button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 2 * frame + 4,
                  button->width());
    }
}

// Every entry's strip holds one cell per letter of its answer, in order, each letter between
// the separators that bound its cell.
TEST_F(CrosswordWindow, EveryStripAgreesWithItsEntrysAnswer) {
    const TCrossword crossword(puzzle::VitaminCrossword());
    for (const TPuzzleEntry& entry : crossword.Entries()) {
        const bool across = entry.Direction == TEntryDirection::edAcross;
        QWidget* strip = Find<QWidget>(&form1, kStripOf.at(entry.Number));
        // Edges of the cells along the strip: 0, then the separators, then the strip's full
        // length. The separators are sorted because findChildren() returns them in child order,
        // not by position.
        std::vector<int> bounds{0};
        for (auto* line : strip->findChildren<toolkit::TEtchedLine*>()) {
            bounds.push_back(across ? line->x() : line->y());
        }
        std::sort(bounds.begin(), bounds.end());
        bounds.push_back(across ? strip->width() : strip->height());
        // An entry of n letters has n - 1 separators and so n + 1 edges: five letters need four
        // separators and six edges. The check is fatal because the loop below reads bounds[k + 1].
        ASSERT_EQ(bounds.size(), entry.Cells.size() + 1) << entry.Number;

        QWidget* word = across ? Find<QWidget>(strip, kWordOf.at(entry.Number)) : nullptr;
        std::vector<QLabel*> letters;
        for (std::size_t k = 0; k < entry.Cells.size(); ++k) {
            letters.push_back(
                across ? word->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)
                             .value(static_cast<int>(k))
                       : strip->findChild<QLabel*>(
                             QString("%1Letter%2").arg(kStripOf.at(entry.Number)).arg(k + 1)));
            ASSERT_NE(letters.back(), nullptr) << entry.Number << " letter " << k + 1;
        }
        const QString answer = QString::fromStdString(entry.Answer);
        for (std::size_t k = 0; k < letters.size(); ++k) {
            EXPECT_EQ(letters[k]->text(), answer.mid(static_cast<int>(k), 1)) << entry.Number;
            // Letters of an across entry are placed relative to the word widget, so its position
            // is added to get strip coordinates. Letters of a down entry are taken as they are.
            const QRect at = letters[k]->geometry().translated(across ? word->pos() : QPoint());
            const int middle = across ? at.center().x() : at.center().y();
            EXPECT_GT(middle, bounds[k]) << entry.Number << " letter " << k + 1;
            EXPECT_LT(middle, bounds[k + 1]) << entry.Number << " letter " << k + 1;
        }
    }
}

} // namespace

namespace {

// Counts pixels of different colour and returns -1 when the sizes differ, so that images which
// can't be compared never pass for equal. Both are brought to RGB32 first, so a difference in
// storage format alone doesn't count.
int CountDiffering(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            differing += x.pixel(column, row) != y.pixel(column, row) ? 1 : 0;
        }
    }
    return differing;
}

// Behind the instruction window the board, its letters, the labels and the buttons keep their
// colours, and the window takes neither clicks nor keys.
TEST_F(CrosswordWindow, TheWindowBehindTheInstructionKeepsItsLookAndTakesNoInput) {
    // Leaves a solved word on the board, an empty answer field and entry 3 chosen. The right
    // answer opens no box, so any message found later must come from the clicks made behind the
    // instruction window.
    Choose(10);
    Type("рахит");
    ClickOk();
    Choose(3);
    // Neither caret nor focus rectangle, which a classic window hides while another window is
    // active.
    if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    QApplication::processEvents();
    const QImage before = form1.grab().toImage();
    // Stays at -1 if the callback never runs, so the comparison with 0 below fails instead of
    // passing unnoticed.
    int differing = -1;
    QStringList messages;
    QString answer;
    WhenVisible(&form4, [&] {
        QApplication::processEvents();
        differing = CountDiffering(form1.grab().toImage(), before);
        // Had these reached the window, OK with an empty field would open a message, the number
        // button would change the chosen entry from 3 to 1, and the keys would fill the answer
        // field. Those three traces are checked below.
        QTest::mouseClick(Find<QPushButton>(&form1, "Button2"), Qt::LeftButton);
        QTest::mouseClick(Find<QToolButton>(&form1, kButtonOf[0]), Qt::LeftButton);
        QTest::keyClicks(Edit2(), "abc");
        messages = boxes.Texts();
        answer = Edit2()->text();
        form4.close();
    });
    QTest::mouseClick(Find<QToolButton>(&form1, "SpeedButton31"), Qt::LeftButton);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(messages.isEmpty()) << "ОК was pressed under the instruction window";
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(Find<QLineEdit>(&form1, "Edit1")->text(), "3");
    // Afterwards the window takes input again.
    QTest::keyClicks(Edit2(), "abc");
    EXPECT_EQ(Edit2()->text(), "ABC");
}

TEST_F(CrosswordWindow, PastedAnswersEndAtTheFirstLineBreak) {
    // The text is cut at the first break before it is judged, so a copied line with its line
    // ending still counts as right. A lone carriage return is a break too: "рах\rит" leaves three
    // letters and is wrong, and a leading break leaves the field empty. Both usual paste shortcuts
    // are covered.
    const struct {
        const char* clipboard;
        QKeySequence keys;
        const char* field;
        bool right;
    } cases[] = {
        {"рахит\n", QKeySequence(Qt::CTRL | Qt::Key_V), "РАХИТ", true},
        {"рахит\r\nцинга\r\n", QKeySequence(Qt::SHIFT | Qt::Key_Insert), "РАХИТ", true},
        {"рахит", QKeySequence(Qt::CTRL | Qt::Key_V), "РАХИТ", true},
        {"\nрахит", QKeySequence(Qt::CTRL | Qt::Key_V), "", false},
        {"рах\rит", QKeySequence(Qt::SHIFT | Qt::Key_Insert), "РАХ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        boxes.shown.clear();
        Choose(10);
        QGuiApplication::clipboard()->setText(Utf(c.clipboard));
        Edit2()->setFocus();
        QTest::keySequence(Edit2(), c.keys);
        EXPECT_EQ(Edit2()->text(), Utf(c.field));
        PressEnter();
        // A right answer opens no box and a wrong one does, so an empty list must agree with the
        // right column.
        EXPECT_EQ(boxes.Texts().isEmpty(), c.right);
    }
    EXPECT_EQ(Visible(10), Utf("РАХИТ"));
}

// A group box without a caption draws its etched line half a text line down, and the clue box
// stands 10 px below that line.
TEST_F(CrosswordWindow, CaptionlessBoxesDrawTheirFrameHalfALineDown) {
    for (const char* name : {"GroupBox4", "GroupBox3"}) {
        SCOPED_TRACE(name);
        auto* box = Find<QWidget>(&form1, name);
        const QImage shot = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The background colour is read near the top at mid-width, above the line; the loop then
        // walks down near the right edge until the colour changes.
        const QRgb fill = shot.pixel(box->width() / 2, 2);
        int frameTop = 0;
        while (frameTop < shot.height() && shot.pixel(box->width() - 2, frameTop) == fill) {
            ++frameTop;
        }
        EXPECT_EQ(frameTop, 5);
        EXPECT_EQ(shot.pixel(box->width() - 2, frameTop),
                  box->palette().color(QPalette::Dark).rgb());
        // An etched line is a dark one with a light one beside it, one pixel lower and further in,
        // hence the step of one row and one column.
        EXPECT_EQ(shot.pixel(box->width() - 3, frameTop + 1),
                  box->palette().color(QPalette::Light).rgb());
    }
    EXPECT_EQ(Find<QWidget>(&form1, "Memo1")->y(), 5 + 10);
}

// Read-only as it is, the number field shows the caret when Tab brings the focus to it.
TEST_F(CrosswordWindow, TabIntoTheReadOnlyNumberFieldShowsACaret) {
    // Puts "7" into the number field, the text whose width is measured below.
    Choose(7);
    auto* number = Find<QLineEdit>(&form1, "Edit1");
    ASSERT_TRUE(number->isReadOnly());
    const QImage unfocused = number->grab().toImage();
    Find<QWidget>(&form1, "Memo1")->setFocus();
    QTest::keyClick(Find<QWidget>(&form1, "Memo1"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), number);
    const QImage focused = number->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Tab selects the number; the caret stands at the end of the selection, right of the text.
    const int textEnd = number->fontMetrics().horizontalAdvance("7");
    int caretColumns = 0;
    // Columns to the right of the text are searched for the caret. One counts if at least half a
    // line's height of it is maroon, which rules out stray pixels, and exactly one such column is
    // expected.
    for (int x = textEnd; x < focused.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < focused.height(); ++y) {
            dark += focused.pixel(x, y) == toolkit::colours::kMaroon.rgb() ? 1 : 0;
        }
        caretColumns += dark >= number->fontMetrics().height() / 2 ? 1 : 0;
    }
    EXPECT_EQ(caretColumns, 1);
    // CountDiffering() would give -1 for images of different size, so a value above 0 also
    // confirms that the two shots are comparable.
    EXPECT_GT(CountDiffering(focused, unfocused), 0);
    number->setFocus();
    QTest::keyClicks(number, "5");
    EXPECT_EQ(number->text(), "7") << "still read-only";
}

} // namespace
