/*
 * Drives the crossword maker's window the way a user does, by clipboard, keys, mouse clicks and
 * files, and reads the outcome back from the word table, the status label and the draft. Words
 * travel from the clipboard or a file into the table, and a layout turns the table into the draft
 * whose entries and placements the tests compare. Google Test builds the fixture anew for each
 * test, so no test sees another's window. Widgets are looked up by object name and messages by
 * their Russian wording, so renaming a widget or rewording a status breaks these tests. The draft
 * is a pointer that can be null, hence the null checks before it is read.
 */
#include "maker/MakerWindow.h"
#include "PharmacologyTerms.h"
#include "maker/GridView.h"
#include "maker/core/LayoutEdit.h"
#include "puzzle/CrosswordFile.h"
#include "text/Utf8.h"
#include "text/Windows1251.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace maker {
namespace {

// A cell that never got an item reads as an empty string, so an untouched cell and an emptied one
// compare equal. Tests can therefore ask about rows nobody filled.
std::string Cell(QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
}

// Builds what a spreadsheet puts on the clipboard: a tab between the two columns and CR LF after
// each row. Answers are lower-cased here, so the tests can tell the table, which keeps the text as
// pasted, from the draft, whose answers are upper-case. The list of terms must hold at least
// fifteen.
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
    // Runs before each test body. The window has to be on screen before key and mouse events are
    // sent to it, and a failed assertion here keeps the test body from running with a null table.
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

    // Clicks a button found by its object name. The check for an enabled button comes first
    // because Qt ignores a click on a disabled one, and the test would then fail later, far from
    // the cause.
    void Press(const char* name) {
        auto* button = window_.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled()) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Reads the label anew on each call, so the text is that of the latest action; a test that
    // needs an earlier status must keep its own copy.
    QString Status() const { return window_.findChild<QLabel*>("statusLabel")->text(); }

    TMakerWindow window_;
    // Owned by window_ as one of its children; the fixture only borrows it and must not delete it.
    QTableWidget* table_ = nullptr;
};

TEST_F(MakerWindowTest, PasteLayOutAnotherVariantAndSave) {
    PasteTerms();
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "амоксициллин");
    EXPECT_EQ(Cell(table_, 14, TMakerWindow::ClueColumn), testing::PharmacologyTerms[14].clue);
    // Fifteen pasted words leave at least one free row below them for the next word.
    EXPECT_GE(table_->rowCount(), 16);

    auto* title = window_.findChild<QLineEdit*>("titleField");
    title->setFocus();
    // The clipboard can be overwritten now, because PasteTerms has already put its cells into the
    // table.
    QApplication::clipboard()->setText("Антибиотики");
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(title->text(), "Антибиотики");
    Press("layoutButton");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Entries().size(), 15u);
    EXPECT_TRUE(Status().startsWith("Вариант 1: размещено слов 15 из 15"))
        << Status().toStdString();
    // A copy, not a reference: the next variant changes the draft, and the comparison below needs
    // the first layout as it was.
    const TLayout first = window_.Draft()->Layout();

    // "Ещё вариант" with the keyboard: focus and space.
    auto* variant = window_.findChild<QPushButton*>("variantButton");
    variant->setFocus();
    QTest::keyClick(variant, Qt::Key_Space);
    // The seed and the number in the status go together: the first layout is variant 1, and one
    // press of the button makes both 2.
    EXPECT_EQ(window_.Seed(), 2u);
    EXPECT_TRUE(Status().startsWith("Вариант 2:")) << Status().toStdString();
    // Starting from equal sizes keeps the loop from indexing past the shorter list, and the loop
    // stops at the first placement that differs. One word in another square is enough to make the
    // variant a new one.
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
    // An entry's clue stands under one direction only, so the two lists together must hold the
    // fifteen words, however the layout split them, for instance 8 across and 7 down.
    EXPECT_EQ(ipuz["clues"]["Across"].size() + ipuz["clues"]["Down"].size(), 15u);

    const QString pdf = folder.filePath("лист.pdf");
    window_.SavePdf(pdf);
    // Only the size is checked: more than 1000 bytes shows that a document with some content was
    // written, not what is drawn on it.
    EXPECT_GT(QFile(pdf).size(), 1000);
}

// Two of the fifteen rows are spoiled in different columns, row 2 by a blank and digits in the
// answer and row 4 by a clue of one space. That leaves 13 entries in the draft and a count of 2 in
// the status, while the good row 3 between them keeps an empty note.
TEST_F(MakerWindowTest, RefusedRowsAreMarkedTheOthersLaidOut) {
    PasteTerms();
    table_->item(2, TMakerWindow::AnswerColumn)->setText("Ванкомицин 500");
    // A clue made only of blanks counts as no clue, just like an empty cell.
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

// The removed row is the current one, so the test sets the current cell before the press. Row 2
// then moves up into row 1, which is why "ванкомицин" is expected there. The layout button is not
// pressed a second time: the removal itself has to bring the draft from 15 entries to 14.
TEST_F(MakerWindowTest, RemovingAWordLaysOutTheRestAgain) {
    PasteTerms();
    Press("layoutButton");
    table_->setCurrentCell(1, TMakerWindow::AnswerColumn);
    Press("removeButton");
    EXPECT_EQ(Cell(table_, 1, TMakerWindow::AnswerColumn), "ванкомицин");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_EQ(window_.Draft()->Entries().size(), 14u);
    for (const TDraftEntry& entry : window_.Draft()->Entries()) {
        EXPECT_NE(text::EncodeUtf8(entry.answer), "ЦЕФТРИАКСОН");
    }
}

// The bytes carry no mark of their encoding, so the window has to detect it and tell the user what
// it found, together with the separator and the header. The header row does not reach the table:
// "инсулин", from the file's second line, is in row 0. The title comes from the file name without
// its extension.
TEST_F(MakerWindowTest, OpensAWindows1251ListAndSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("гормоны.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(text::Utf8ToWindows1251(
        "Термин,Определение\nинсулин,Гормон поджелудочной железы\n"
        "ТИРОКСИН,\"Гормон щитовидной железы (T4)\"\nОКСИТОЦИН,\"Гормон гипофиза, усиливающий "
        "сокращения матки\"\n")));
    // Closing writes out what QFile still buffers; without it the window could read a shorter
    // file.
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

// A workbook is read by its content, whatever its name; a damaged one leaves the table as it was.
TEST_F(MakerWindowTest, OpensAnExcelWorkbook) {
    const QString fixtures =
        QString::fromUtf8(CROSSWORD_SOURCE_DIR) + "/tests/maker/data/workbooks/";
    // The first row of the sheet is a header and takes no table row, so the first word stands in
    // row 0. The table shows the answer as written in the sheet, not upper-cased.
    window_.OpenList(fixtures + "excel-shared-strings.xlsx");
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "Анальгин");
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::ClueColumn),
              "Ненаркотический анальгетик; опасен агранулоцитозом");
    EXPECT_EQ(Cell(table_, 2, TMakerWindow::AnswerColumn), "Аспирин");
    EXPECT_TRUE(Status().contains("книга Excel, первый лист, первая строка — заголовок"))
        << Status().toStdString();
    // The exception is the expected way out, and reaching ADD_FAILURE means the damaged file was
    // accepted. The workbook opened before is what must survive, so the last check looks for its
    // first word again.
    try {
        window_.OpenList(fixtures + "bad-checksum.xlsx");
        ADD_FAILURE() << "a damaged workbook was opened";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("книга Excel повреждена"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "Анальгин");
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
    // Nothing is chosen right after a layout, so there is no word to move yet.
    EXPECT_FALSE(move->isEnabled());
    // A word that has another place.
    std::vector<std::u32string> answers(15);
    // OtherPlaces takes the answers indexed by word number, while the entries come in the draft's
    // own order. Each answer is therefore put into the slot of its e.word instead of being
    // appended.
    for (const TDraftEntry& e : window_.Draft()->Entries()) {
        answers[e.word] = e.answer;
    }
    const TDraftEntry* movable = nullptr;
    for (const TDraftEntry& e : window_.Draft()->Entries()) {
        // Keeps the first entry that has another place. Which word that is depends on the layout,
        // so the test searches for it instead of naming one.
        if (movable == nullptr && !OtherPlaces(answers, before, e.word).empty()) {
            movable = &e;
        }
    }
    ASSERT_NE(movable, nullptr);
    // Copied out of the draft, so that it still describes the word's first place after the draft
    // is changed by the moves below.
    const TDraftEntry entry = *movable;
    // A square of the word that no other word crosses.
    const bool across = entry.direction == TDirection::Across;
    int row = entry.row;
    int column = entry.column;
    // Walks along the word and stops at the first square that belongs to it alone, because a click
    // on a crossing square could mean either word. If each square were crossed, row and column
    // would stay on the last letter.
    for (std::size_t i = 0; i < entry.answer.size(); ++i) {
        row = entry.row + (across ? 0 : static_cast<int>(i));
        column = entry.column + (across ? static_cast<int>(i) : 0);
        const TCrosswordDraft& draft = *window_.Draft();
        // A crossing word shows as a letter beside the square, at right angles to this word. For a
        // down word starting at row 3, column 5, the letter i = 2 is at row 5, column 5, and the
        // squares looked at are columns 4 and 6 of row 5. At the grid's edge this asks for a
        // square just outside, and the test counts on getting 0 there.
        const bool crossed =
            across ? draft.LetterAt(row - 1, column) != 0 || draft.LetterAt(row + 1, column) != 0
                   : draft.LetterAt(row, column - 1) != 0 || draft.LetterAt(row, column + 1) != 0;
        if (!crossed) {
            break;
        }
    }
    // The grid view itself turns a square into a point, so the test does not depend on the cell
    // size or margins. The click goes to the same widget, whose coordinates the point is in.
    const QPoint centre = static_cast<TGridView*>(grid)->CellCentre(row, column);
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_TRUE(Status().startsWith("Выбрано слово " +
                                    QString::fromStdString(text::EncodeUtf8(entry.answer))))
        << Status().toStdString();
    // The word number can be compared with the table row because the fifteen rows are filled
    // without gaps and none is refused.
    EXPECT_EQ(table_->currentRow(), entry.word);
    ASSERT_TRUE(move->isEnabled());
    int places = 0;
    bool changed = false;
    // Each press moves the word to its next place until the layout equals the first one again.
    // With two other places the word changes on presses 1 and 2 and is back on press 3, so places
    // ends at 3. The limit of 60 stops a cycle that never closes, and the check after the loop
    // then fails.
    for (int i = 0; i < 60; ++i) {
        QTest::mouseClick(move, Qt::LeftButton);
        const TLayout& now = window_.Draft()->Layout();
        ++places;
        // Leaving the loop here is a failure, not a success: the word was picked for having
        // another place, and the status is checked again after the loop.
        if (Status().contains("другого места нет")) {
            break;
        }
        ASSERT_EQ(now.placements.size(), before.placements.size());
        bool same = true;
        // Placements are compared by index, so this also relies on a move keeping their order in
        // the list.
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
    // Fills the table first, so that there is something the refused file could have destroyed.
    PasteTerms();
    QTemporaryDir folder;
    const QString empty = folder.filePath("пустой.csv");
    // Opening for writing creates the file with no bytes in it, and the temporary QFile closes it
    // at the end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    try {
        window_.OpenList(empty);
        ADD_FAILURE() << "an empty file was opened";
    } catch (const std::runtime_error& failure) {
        // Only the end of the message is compared, so whatever precedes the reason may change
        // freely.
        EXPECT_TRUE(QString::fromUtf8(failure.what()).endsWith("в списке нет ни одного слова."))
            << failure.what();
    }
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "амоксициллин");
}

// A crossword reopened keeps its layout; a changed clue goes into the saved file, every word
// where it was.
TEST_F(MakerWindowTest, ReopensACrosswordKeepsItsLayoutAndSavesAChangedClue) {
    const QString path = CROSSWORD_SOURCE_DIR "/examples/Гормоны.ipuz";
    window_.OpenList(path);
    // The same file is read a second time without the window, which gives an independent record to
    // compare both the table and the saved file with.
    const puzzle::TCrosswordDescription before = puzzle::ReadCrosswordFile(path.toStdString());
    ASSERT_NE(window_.Draft(), nullptr);
    // Follows the flag through its life: opening a file leaves it clear, editing a cell sets it,
    // saving clears it again.
    EXPECT_FALSE(window_.Modified());
    EXPECT_EQ(window_.findChild<QLineEdit*>("titleField")->text().toStdString(), "Гормоны");
    for (std::size_t i = 0; i < before.Entries.size(); ++i) {
        EXPECT_EQ(Cell(table_, static_cast<int>(i), TMakerWindow::AnswerColumn),
                  before.Entries[i].Answer);
    }
    table_->item(0, TMakerWindow::ClueColumn)->setText(QString::fromUtf8("Гормон стресса"));
    EXPECT_TRUE(window_.Modified());
    QTemporaryDir folder;
    const QString saved = folder.filePath("Гормоны.ipuz");
    window_.SaveIpuz(saved);
    EXPECT_FALSE(window_.Modified());
    const puzzle::TCrosswordDescription after = puzzle::ReadCrosswordFile(saved.toStdString());
    ASSERT_EQ(after.Entries.size(), before.Entries.size());
    // Answer, direction, first square and shown number must match for each entry in the same
    // order. Only entry 0 may differ, and only in its clue.
    for (std::size_t i = 0; i < after.Entries.size(); ++i) {
        const puzzle::TEntryDescription& a = after.Entries[i];
        const puzzle::TEntryDescription& b = before.Entries[i];
        EXPECT_EQ(std::tie(a.Answer, a.Direction, a.FirstRow, a.FirstColumn, a.ShownNumber),
                  std::tie(b.Answer, b.Direction, b.FirstRow, b.FirstColumn, b.ShownNumber));
        EXPECT_EQ(a.Clue, i == 0 ? "Гормон стресса" : b.Clue) << i;
    }
}

// A word added to a reopened crossword goes into it: "Составить" keeps every word where it was.
TEST_F(MakerWindowTest, AWordAddedToAReopenedCrosswordKeepsTheOthersInPlace) {
    window_.OpenList(CROSSWORD_SOURCE_DIR "/examples/Гормоны.ipuz");
    ASSERT_NE(window_.Draft(), nullptr);
    // Copies the whole draft, since the layout below changes the one in the window.
    const TCrosswordDraft before = *window_.Draft();
    // The crossword's words fill the rows from 0, so their count is the number of the first free
    // row: ten entries would take rows 0 to 9 and the new word row 10.
    const int added = static_cast<int>(before.Entries().size());
    // The table takes ownership of the items handed to setItem, so nothing here deletes them.
    table_->setItem(added, TMakerWindow::AnswerColumn, new QTableWidgetItem("Пролактин"));
    table_->setItem(added, TMakerWindow::ClueColumn,
                    new QTableWidgetItem("Гормон передней доли гипофиза, стимулирующий лактацию"));
    Press("layoutButton");
    ASSERT_NE(window_.Draft(), nullptr);
    EXPECT_TRUE(Status().contains("Слова, что уже стояли, остались на местах"))
        << Status().toStdString();
    const TCrosswordDraft& after = *window_.Draft();
    EXPECT_TRUE(after.Unplaced().empty());
    // Every letter of the old grid is where it was, relative to the grid's letters.
    auto lettersOf = [](const TCrosswordDraft& draft, const std::u32string& answer) {
        for (const TDraftEntry& entry : draft.Entries()) {
            if (entry.answer == answer) {
                return std::make_tuple(entry.row, entry.column, entry.direction);
            }
        }
        return std::make_tuple(-1, -1, TDirection::Across);
    };
    // Positions are measured from one old word, because a new word above or to the left of the
    // grid shifts all coordinates. If two rows are added on top, the anchor goes from row 1 to 3
    // and another word from row 4 to 6, and the difference stays 3.
    const std::u32string anchor = before.Entries().front().answer;
    const auto [anchorRowBefore, anchorColumnBefore, anchorDirectionBefore] =
        lettersOf(before, anchor);
    const auto [anchorRowAfter, anchorColumnAfter, anchorDirectionAfter] = lettersOf(after, anchor);
    for (const TDraftEntry& entry : before.Entries()) {
        const auto [row, column, direction] = lettersOf(after, entry.answer);
        EXPECT_EQ(row - anchorRowAfter, entry.row - anchorRowBefore)
            << text::EncodeUtf8(entry.answer);
        EXPECT_EQ(column - anchorColumnAfter, entry.column - anchorColumnBefore)
            << text::EncodeUtf8(entry.answer);
        EXPECT_EQ(direction, entry.direction);
    }
    EXPECT_EQ(std::get<0>(lettersOf(after, U"ПРОЛАКТИН")) >= 0, true) << "the new word is placed";
    // With the same words, "Составить" lays them out anew.
    Press("layoutButton");
    EXPECT_FALSE(Status().contains("остались на местах")) << Status().toStdString();
}

TEST_F(MakerWindowTest, OpensOtherProgramsCrosswords) {
    // Both files are opened in the same window, so the second must replace the first. The checks
    // after the loop hold for the last file only, a grid three squares wide whose first word is
    // CAT.
    for (const char* file : {"/tests/e2e/data/Гормоны-чужой.ipuz", "/tests/e2e/data/ring.puz"}) {
        window_.OpenList(QString::fromUtf8(CROSSWORD_SOURCE_DIR) + QString::fromUtf8(file));
        ASSERT_NE(window_.Draft(), nullptr) << file;
        EXPECT_GE(window_.Draft()->Entries().size(), 4u) << file;
    }
    EXPECT_EQ(Cell(table_, 0, TMakerWindow::AnswerColumn), "CAT");
    EXPECT_EQ(window_.Draft()->Width(), 3);
}

// Closing with typed words asks first: "Отмена" keeps the window, "Не сохранять" closes it.
TEST_F(MakerWindowTest, ClosingAsksBeforeUnsavedWorkIsLost) {
    PasteTerms();
    ASSERT_TRUE(window_.Modified());
    // "Отмена" has to come first: it leaves the window open for the second round, while "Не
    // сохранять" closes it.
    for (const char* answer : {"Отмена", "Не сохранять"}) {
        QString asked;
        // The timer is set before close(), because close() does not return until the question is
        // answered. The callback runs inside the message box's own event loop, reads the text and
        // presses the button with the wanted label.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = box->text();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == QString::fromUtf8(answer)) {
                    button->click();
                }
            }
        });
        window_.close();
        EXPECT_EQ(asked, QString::fromUtf8("Список слов не сохранён. Сохранить его?"));
        EXPECT_EQ(window_.isVisible(), std::string(answer) == "Отмена") << answer;
    }
}

// The first clue holds a semicolon and double quotes, the characters that a separated list has to
// quote, and must come back unchanged. A second window reads the file, so nothing left in the
// first can hide a loss. The empty row 2 shows that no extra word appeared.
TEST_F(MakerWindowTest, TheListSavedOpensAgainAsItWas) {
    table_->setItem(0, TMakerWindow::AnswerColumn, new QTableWidgetItem("Метамизол"));
    table_->setItem(0, TMakerWindow::ClueColumn,
                    new QTableWidgetItem(QString::fromUtf8("Анальгин; \"опасен\"")));
    table_->setItem(1, TMakerWindow::AnswerColumn, new QTableWidgetItem("Варфарин"));
    table_->setItem(1, TMakerWindow::ClueColumn,
                    new QTableWidgetItem(QString::fromUtf8("Антикоагулянт")));
    QTemporaryDir folder;
    const QString path = folder.filePath("Список.csv");
    window_.SaveList(path);
    TMakerWindow other;
    other.OpenList(path);
    auto* table = other.findChild<QTableWidget*>("wordTable");
    EXPECT_EQ(Cell(table, 0, TMakerWindow::ClueColumn), "Анальгин; \"опасен\"");
    EXPECT_EQ(Cell(table, 1, TMakerWindow::AnswerColumn), "Варфарин");
    EXPECT_EQ(Cell(table, 2, TMakerWindow::AnswerColumn), "");
}

// The forty terms, pasted: a layout long enough to watch.
QString FortyTermsAsCells() {
    QString cells;
    for (const auto& term : testing::PharmacologyTerms) {
        cells += QString::fromUtf8(term.answer) + "\t" + QString::fromUtf8(term.clue) + "\r\n";
    }
    return cells;
}

TEST_F(MakerWindowTest, TheWindowRunsItsLoopWhileTheWordsAreLaidOut) {
    window_.PasteCells(FortyTermsAsCells());
    int ticks = 0;
    QTimer other;
    // This timer belongs to the same thread as the layout call, so it can tick during the call
    // only if the event loop is run meanwhile.
    QObject::connect(&other, &QTimer::timeout, [&ticks] { ++ticks; });
    other.start(10);
    int running = 0;
    QObject::connect(&window_, &TMakerWindow::layoutRunning, [&running] { ++running; });
    QElapsedTimer clock;
    clock.start();
    window_.LayOutWords();
    const qint64 spent = clock.elapsed();
    ASSERT_NE(window_.Draft(), nullptr);
    // Not all the words have to fit into one crossword; more than thirty placed is enough here.
    EXPECT_GT(window_.Draft()->Layout().score.placed, 30);
    // A fast machine may finish before a tick or a progress signal is due, so these are demanded
    // only of a layout that took longer than 300 ms.
    if (spent > 300) {
        EXPECT_GT(ticks, 0) << spent << " ms";
        EXPECT_GT(running, 0) << spent << " ms";
    }
}

// "Отмена" in the progress dialog leaves the crossword laid out before.
TEST_F(MakerWindowTest, CancellingALayoutKeepsTheCrosswordBefore) {
    PasteTerms();
    window_.LayOutWords();
    ASSERT_NE(window_.Draft(), nullptr);
    // A copy of the crossword that must survive, taken before the longer list goes into the table.
    const std::vector<TPlacement> before = window_.Draft()->Layout().placements;
    window_.PasteCells(FortyTermsAsCells());
    bool cancelled = false;
    QTimer cancel;
    // LayOutWords blocks this function, so the press has to come from a timer that fires while it
    // runs. It looks every 5 ms because the dialog may not exist or be visible yet, and the flag
    // keeps it from pressing again in a later tick.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* dialog = window_.findChild<QProgressDialog*>("layoutProgress");
        if (dialog != nullptr && dialog->isVisible() && !cancelled) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QString::fromUtf8("Отмена")) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    cancelled = true;
                }
            }
        }
    });
    cancel.start(5);
    window_.LayOutWords();
    // If the layout ended before the dialog could be cancelled, the test stops here instead of
    // comparing a finished new layout with the old one.
    ASSERT_TRUE(cancelled);
    const std::vector<TPlacement> after = window_.Draft()->Layout().placements;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(std::tie(after[i].word, after[i].row, after[i].column, after[i].direction),
                  std::tie(before[i].word, before[i].row, before[i].column, before[i].direction));
    }
    EXPECT_EQ(Status(), QString::fromUtf8("Раскладка отменена; кроссворд прежний."));
}

} // namespace
} // namespace maker
