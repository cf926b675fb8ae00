#include "maker/app/MakerWindow.h"
#include "PharmacologyTerms.h"
#include "maker/LayoutEdit.h"
#include "maker/Letters.h"
#include "maker/app/GridView.h"
#include "platform/CodePage.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace maker {
namespace {

std::string Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
}

QString FifteenTermsAsCells() {
    QString cells;
    for (int i = 0; i < 15; ++i) {
        cells += QString::fromUtf8(testing::PharmacologyTerms[i].answer).toLower() + "\t" +
                 QString::fromUtf8(testing::PharmacologyTerms[i].clue) + "\r\n";
    }
    return cells;
}

class MakerWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        table_ = window_.findChild<QTableWidget*>("wordTable");
        ASSERT_NE(table_, nullptr);
    }

    // Cells copied in a spreadsheet, pasted with Ctrl+V into the first row.
    void PasteTerms() {
        QApplication::clipboard()->setText(FifteenTermsAsCells());
        table_->setFocus();
        table_->setCurrentCell(0, 0);
        QTest::keyClick(table_, Qt::Key_V, Qt::ControlModifier);
    }

    void Press(const char* name) {
        auto* button = window_.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString Status() const { return window_.findChild<QLabel*>("statusLabel")->text(); }

    TMakerWindow window_;
    QTableWidget* table_ = nullptr;
};

TEST_F(MakerWindowTest, PasteLayOutAnotherVariantAndSave) {
    PasteTerms();
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "амоксициллин");
    EXPECT_EQ(Cell(table_, 14, TMakerWindow::ClueColumn), testing::PharmacologyTerms[14].clue);
    EXPECT_GE(table_->rowCount(), 16);

    auto* title = window_.findChild<QLineEdit*>("titleField");
    title->setFocus();
    QApplication::clipboard()->setText("Антибиотики");
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(title->text(), "Антибиотики");
    Press("layoutButton");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Entries().size(), 15u);
    EXPECT_TRUE(Status().startsWith("Вариант 1: размещено слов 15 из 15"))
        << Status().toStdString();
    const TLayout first = window_.Draft()->Layout();

    // "Ещё вариант" with the keyboard: focus and space.
    auto* variant = window_.findChild<QPushButton*>("variantButton");
    variant->setFocus();
    QTest::keyClick(variant, Qt::Key_Space);
    EXPECT_EQ(window_.Seed(), 2u);
    EXPECT_TRUE(Status().startsWith("Вариант 2:")) << Status().toStdString();
    bool same = first.placements.size() == window_.Draft()->Layout().placements.size();
    for (std::size_t i = 0; same && i < first.placements.size(); ++i) {
        const TPlacement& a = first.placements[i];
        const TPlacement& b = window_.Draft()->Layout().placements[i];
        same = a.word == b.word && a.row == b.row && a.column == b.column;
    }
    EXPECT_FALSE(same);

    QTemporaryDir folder;
    const QString path = folder.filePath("антибиотики.ipuz");
    window_.SaveIpuz(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const nlohmann::json ipuz = nlohmann::json::parse(file.readAll().toStdString());
    EXPECT_EQ(ipuz["title"], "Антибиотики");
    EXPECT_EQ(ipuz["clues"]["Across"].size() + ipuz["clues"]["Down"].size(), 15u);

    const QString pdf = folder.filePath("лист.pdf");
    window_.SavePdf(pdf);
    EXPECT_GT(QFile(pdf).size(), 1000);
}

TEST_F(MakerWindowTest, RefusedRowsAreMarkedTheOthersLaidOut) {
    PasteTerms();
    table_->item(2, TMakerWindow::AnswerColumn)->setText("Ванкомицин 500");
    table_->item(4, TMakerWindow::ClueColumn)->setText(" ");
    Press("layoutButton");
    EXPECT_EQ(Cell(table_, 2, TMakerWindow::NoteColumn),
              "ответ «Ванкомицин 500» — не одно слово: в нём пробел");
    EXPECT_EQ(Cell(table_, 4, TMakerWindow::NoteColumn), "нет вопроса к ответу «доксициклин»");
    EXPECT_EQ(Cell(table_, 3, TMakerWindow::NoteColumn), "");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Entries().size(), 13u);
    EXPECT_TRUE(Status().contains("Строк с замечаниями: 2")) << Status().toStdString();
}

TEST_F(MakerWindowTest, RemovingAWordLaysOutTheRestAgain) {
    PasteTerms();
    Press("layoutButton");
    table_->setCurrentCell(1, TMakerWindow::AnswerColumn);
    Press("removeButton");
    EXPECT_EQ(Cell(table_, 1, TMakerWindow::AnswerColumn), "ванкомицин");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Entries().size(), 14u);
    for (const TDraftEntry& entry : window_.Draft()->Entries()) {
        EXPECT_NE(EncodeUtf8(entry.answer), "ЦЕФТРИАКСОН");
    }
}

TEST_F(MakerWindowTest, OpensAWindows1251ListAndSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("гормоны.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(platform::Utf8ToWindows1251(
        "Термин,Определение\nинсулин,Гормон поджелудочной железы\n"
        "ТИРОКСИН,\"Гормон щитовидной железы (T4)\"\nОКСИТОЦИН,\"Гормон гипофиза, усиливающий "
        "сокращения матки\"\n")));
    file.close();
    window_.OpenList(path);
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "инсулин");
    EXPECT_EQ(Cell(table_, 2, TMakerWindow::ClueColumn),
              "Гормон гипофиза, усиливающий сокращения матки");
    EXPECT_TRUE(Status().contains("кодировка Windows-1251, разделитель запятая, первая строка — "
                                  "заголовок"))
        << Status().toStdString();
    EXPECT_EQ(window_.findChild<QLineEdit*>("titleField")->text(), "гормоны");
    Press("layoutButton");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Layout().score.placed, 3);
}

// A click on a word in the grid chooses it; "Другое место" moves it and nothing else, and after
// the last other place it is back where it was.
TEST_F(MakerWindowTest, AChosenWordMovesToItsOtherPlaces) {
    PasteTerms();
    Press("layoutButton");
    ASSERT_NE(window_.Draft(), nullptr);
    const TLayout before = window_.Draft()->Layout();
    auto* grid = window_.findChild<QWidget*>("gridView");
    auto* move = window_.findChild<QPushButton*>("moveButton");
    EXPECT_FALSE(move->isEnabled());
    // A word that has another place.
    std::vector<std::u32string> answers(15);
    for (const TDraftEntry& e : window_.Draft()->Entries()) {
        answers[e.word] = e.answer;
    }
    const TDraftEntry* movable = nullptr;
    for (const TDraftEntry& e : window_.Draft()->Entries()) {
        if (movable == nullptr && !OtherPlaces(answers, before, e.word).empty()) {
            movable = &e;
        }
    }
    ASSERT_NE(movable, nullptr);
    const TDraftEntry entry = *movable;
    // A square of the word that no other word crosses.
    const bool across = entry.direction == TDirection::Across;
    int row = entry.row;
    int column = entry.column;
    for (std::size_t i = 0; i < entry.answer.size(); ++i) {
        row = entry.row + (across ? 0 : static_cast<int>(i));
        column = entry.column + (across ? static_cast<int>(i) : 0);
        const TCrosswordDraft& draft = *window_.Draft();
        const bool crossed =
            across ? draft.LetterAt(row - 1, column) != 0 || draft.LetterAt(row + 1, column) != 0
                   : draft.LetterAt(row, column - 1) != 0 || draft.LetterAt(row, column + 1) != 0;
        if (!crossed) {
            break;
        }
    }
    const QPoint centre = static_cast<TGridView*>(grid)->CellCentre(row, column);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(
        Status().startsWith("Выбрано слово " + QString::fromStdString(EncodeUtf8(entry.answer))))
        << Status().toStdString();
    EXPECT_EQ(table_->currentRow(), entry.word);
    ASSERT_TRUE(move->isEnabled());
    int places = 0;
    bool changed = false;
    for (int i = 0; i < 60; ++i) {
        QTest::mouseClick(move, Qt::LeftButton);
        const TLayout& now = window_.Draft()->Layout();
        ++places;
        if (Status().contains("другого места нет")) {
            break;
        }
        ASSERT_EQ(now.placements.size(), before.placements.size());
        bool same = true;
        for (std::size_t k = 0; k < now.placements.size(); ++k) {
            same = same && now.placements[k].row == before.placements[k].row &&
                   now.placements[k].column == before.placements[k].column &&
                   now.placements[k].direction == before.placements[k].direction;
        }
        if (same) {
            break; // back where it started
        }
        changed = true;
    }
    EXPECT_TRUE(changed);
    EXPECT_FALSE(Status().contains("другого места нет"));
    EXPECT_LT(places, 60);
}

// A file that is no word list is refused with its reason; the table stays as it was.
TEST_F(MakerWindowTest, AFileThatIsNoListLeavesTheTable) {
    PasteTerms();
    QTemporaryDir folder;
    const QString empty = folder.filePath("пустой.csv");
    QFile(empty).open(QIODevice::WriteOnly);
    try {
        window_.OpenList(empty);
        ADD_FAILURE() << "an empty file was opened";
    } catch (const std::runtime_error& failure) {
        EXPECT_TRUE(QString::fromUtf8(failure.what()).endsWith("в списке нет ни одного слова."))
            << failure.what();
    }
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "амоксициллин");
}

} // namespace
} // namespace maker
