// The board of a teacher's crossword, drawn from its grid: the file's numbers in the squares'
// corners, a shared square that turns from across to down, styled clues, marked squares, and
// numbers that stay apart on the largest grids.
#include "puzzle/CrosswordFile.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"
#include "toolkit/Memo.h"
#include "trainer/PrimFRM.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>

namespace {

using namespace trainer;

QString Utf(const char* text) {
    return QString::fromUtf8(text);
}

// КОТ across and down from the corner, the first one circled and the next one shaded.
const char* const kRing = R"(ipuz({"kind":["http://ipuz.org/crossword#1"],"block":"#","empty":":",
  "dimensions":{"width":3,"height":3},
  "puzzle":[[{"cell":1,"style":{"shapebg":"circle"}},{"cell":":","style":{"color":"FFC0C0"}},2],
            [":","#",":"],[3,":",":"]],
  "solution":[["К","О","Т"],["О","#","О"],["Т","О","К"]],
  "clues":{"Across":[[1,"<i>Felis</i> по-русски"],[3,"Электрический"]],
           "Down":[[1,"Тоже кот"],[2,"См. 3 по горизонтали"]]}}))";

// A lattice of rows by columns squares: every even row an across word, every even column a down
// word, numbered by the file from `first` on, as large grids reach three digits.
std::string Lattice(int side, int first) {
    std::string puzzle = "[", solution = "[", across, down;
    int number = first;
    for (int row = 0; row < side; ++row) {
        puzzle += row ? ",[" : "[";
        solution += row ? ",[" : "[";
        for (int column = 0; column < side; ++column) {
            const bool open = row % 2 == 0 || column % 2 == 0;
            const bool startsAcross = open && column == 0 && row % 2 == 0;
            const bool startsDown = open && row == 0 && column % 2 == 0;
            std::string cell = open ? "0" : "\"#\"";
            if (startsAcross || startsDown) {
                cell = std::to_string(number);
                if (startsAcross) {
                    across += (across.empty() ? "[" : ",[") + cell + ",\"Строка\"]";
                }
                if (startsDown) {
                    down += (down.empty() ? "[" : ",[") + cell + ",\"Столбец\"]";
                }
                ++number;
            }
            puzzle += (column ? "," : "") + cell;
            solution += std::string(column ? "," : "") + (open ? "\"А\"" : "\"#\"");
        }
        puzzle += "]";
        solution += "]";
    }
    return R"({"kind":["http://ipuz.org/crossword#1"],"dimensions":{"width":)" +
           std::to_string(side) + R"(,"height":)" + std::to_string(side) + R"(},"puzzle":)" +
           puzzle + R"(],"solution":)" + solution + R"(],"clues":{"Across":[)" + across +
           R"(],"Down":[)" + down + "]}}";
}

class GridBoard : public ::testing::Test {
  protected:
    void Open(const std::string& file) {
        crossword = puzzle::ParseCrosswordFile(file, "Кольцо.ipuz");
        form1 = std::make_unique<TForm1>(crossword, folder / "Кольцо.dat", QByteArray());
        form1->show();
        QApplication::processEvents();
    }
    QToolButton* Button(int shown) {
        return Find<QToolButton>(form1.get(), ("EntryButton" + std::to_string(shown)).c_str());
    }
    QString NumberField() { return Find<QLineEdit>(form1.get(), "Edit1")->text(); }
    QString Clue() { return Find<toolkit::TMemo>(form1.get(), "Memo1")->toPlainText(); }
    QImage Grid() { return Find<QWidget>(form1.get(), "Grid")->grab().toImage(); }

    TempFolder folder;
    puzzle::TCrosswordDescription crossword;
    std::unique_ptr<TForm1> form1;
    MessageBoxCloser boxes;
};

TEST_F(GridBoard, ASquareWhereTwoWordsStartTurnsFromAcrossToDown) {
    Open(kRing);
    EXPECT_EQ(form1->findChildren<QToolButton*>(QRegularExpression("^EntryButton")).size(), 3);
    QTest::mouseClick(Button(1), Qt::LeftButton);
    EXPECT_EQ(NumberField(), Utf("1→"));
    EXPECT_EQ(Clue(), Utf("Felis по-русски"));
    QTest::mouseClick(Button(1), Qt::LeftButton);
    EXPECT_EQ(NumberField(), Utf("1↓"));
    EXPECT_EQ(Clue(), Utf("Тоже кот"));
    QTest::mouseClick(Button(1), Qt::LeftButton);
    EXPECT_EQ(NumberField(), Utf("1→"));
    QTest::mouseClick(Button(2), Qt::LeftButton);
    EXPECT_EQ(NumberField(), "2");
    EXPECT_EQ(Clue(), Utf("См. 3 по горизонтали"));
    // Each word is judged on its own: the down word right, the across word still open.
    QTest::mouseClick(Button(1), Qt::LeftButton);
    QTest::mouseClick(Button(1), Qt::LeftButton);
    TypeText(Find<QLineEdit>(form1.get(), "Edit2"), Utf("кот"));
    QTest::keyClick(Find<QLineEdit>(form1.get(), "Edit2"), Qt::Key_Return);
    EXPECT_EQ(Find<QLabel>(form1.get(), "Label143")->text(), "1");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(Button(1)->accessibleName(), Utf("Вопрос 1 по горизонтали и по вертикали"));
}

TEST_F(GridBoard, StyledCluesShowTheirStylesNotTheirTags) {
    Open(kRing);
    QTest::mouseClick(Button(1), Qt::LeftButton);
    const QTextBlock block = Find<toolkit::TMemo>(form1.get(), "Memo1")->document()->firstBlock();
    bool italicFelis = false, uprightRest = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        italicFelis =
            italicFelis || (fragment.text() == "Felis" && fragment.charFormat().fontItalic());
        uprightRest = uprightRest || (fragment.text().contains(Utf("по-русски")) &&
                                      !fragment.charFormat().fontItalic());
    }
    EXPECT_TRUE(italicFelis);
    EXPECT_TRUE(uprightRest);
}

TEST_F(GridBoard, NumbersSitInTheFirstSquaresCornerAndMarksAreDrawn) {
    Open(kRing);
    const int cell = Button(1)->width();
    EXPECT_EQ(Button(1)->height(), cell);
    EXPECT_EQ(Button(3)->geometry(), QRect(0, 2 * cell, cell, cell));
    EXPECT_EQ(Button(2)->geometry(), QRect(2 * cell, 0, cell, cell));
    const QImage grid = Grid();
    // The circle's top passes through the middle of the top edge's inside; the plain square
    // below has nothing there.
    const auto at = [&](int row, int column, int x, int y) {
        return grid.pixelColor(column * cell + x, row * cell + y);
    };
    EXPECT_NE(at(0, 0, cell / 2, 2), at(1, 0, cell / 2, 2));
    EXPECT_EQ(at(0, 1, cell / 2, cell / 2), QColor(0xFF, 0xC0, 0xC0)) << "the shaded square";
}

// Three-digit numbers on a 21 x 21 grid, at the window's size and at the smallest squares:
// each number inside its own square, clear of the letter below it.
TEST_F(GridBoard, ThreeDigitNumbersStayInsideTheirSquares) {
    Open(Lattice(21, 101));
    for (const QSize size : {QSize(1046, 677), QSize(800, 500)}) {
        form1->resize(size);
        QApplication::processEvents();
        const QList<QToolButton*> buttons =
            form1->findChildren<QToolButton*>(QRegularExpression("^EntryButton"));
        ASSERT_EQ(buttons.size(), 21);
        for (QToolButton* button : buttons) {
            const QFontMetrics metrics(button->font());
            EXPECT_LE(metrics.horizontalAdvance(button->text()) + 3, button->width())
                << button->text().toStdString() << " at " << button->width() << " px";
            EXPECT_LE(metrics.height(), button->height() / 2 + 2) << button->width() << " px";
            for (QToolButton* other : buttons) {
                EXPECT_TRUE(button == other || !button->geometry().intersects(other->geometry()));
            }
        }
    }
}

// The maker warns about grids larger than kLargestGridShownWhole: at the window's opening size
// such a grid scrolls, one that size does not.
TEST_F(GridBoard, TheLargestGridShownWholeFitsTheOpeningWindow) {
    for (const int side : {puzzle::kLargestGridShownWhole, puzzle::kLargestGridShownWhole + 1}) {
        Open(Lattice(side, 1));
        form1->resize(1046, 677);
        QApplication::processEvents();
        auto* area = Find<QWidget>(form1.get(), "Grid")->parentWidget()->parentWidget();
        auto* scroll = qobject_cast<QAbstractScrollArea*>(area);
        ASSERT_NE(scroll, nullptr);
        const bool scrolls = scroll->horizontalScrollBar()->maximum() > 0 ||
                             scroll->verticalScrollBar()->maximum() > 0;
        EXPECT_EQ(scrolls, side > puzzle::kLargestGridShownWhole) << side;
    }
}

} // namespace
