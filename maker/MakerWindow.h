#pragma once

#include "maker/core/CrosswordDraft.h"
#include "maker/core/WordList.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace maker {

class TGridView;

// The maker's window: the table of answers and clues (typed, pasted from a spreadsheet or read
// from a file), the laid-out grid, and saving the crossword file and the worksheet.
class TMakerWindow : public QMainWindow {
    Q_OBJECT

  public:
    enum Column { AnswerColumn, ClueColumn, NoteColumn };

    explicit TMakerWindow(QWidget* parent = nullptr);

    // What the buttons do after their file dialogs; each throws std::runtime_error with a
    // Russian message on failure.
    // A list, or a crossword file (.ipuz, .puz) with its words, clues and layout.
    void OpenList(const QString& path);
    void SaveIpuz(const QString& path);
    // The table's words and clues as a list (CSV).
    void SaveList(const QString& path);
    void SavePdf(const QString& path) const;

    // Spreadsheet cells (tab-separated lines) into the table from the current row on.
    void PasteCells(const QString& text);

    // "Составить": the first variant; "Ещё вариант": the next one.
    void LayOutWords();
    void NextVariant();
    // Removes the current row and lays the words out again.
    void RemoveCurrentWord();
    // A click on a grid square chooses its word (a second click on a crossing the other one);
    // "Другое место" puts the chosen word on its next place where it fits, the others staying.
    void ChooseWordAt(int row, int column);
    void MoveChosenWord();

    const TCrosswordDraft* Draft() const { return hasDraft_ ? &draft_ : nullptr; }
    std::uint64_t Seed() const { return seed_; }

    // Runs a handler; a failure is shown in an error box over the window and the work goes on.
    void ShowFailures(const std::function<void()>& handler);

    // Typed words or a layout that no file holds yet.
    bool Modified() const { return modified_; }

  signals:
    // Every 50 ms while the words are laid out: the window's own loop runs meanwhile.
    void layoutRunning();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks before unsaved work is lost.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Lays the table's words out anew, or, asked to keep what stands, keeps the placed words that
    // are still in the table where they are and places the others into the crossword.
    enum class TLayoutKind { New, KeepWhatStands };
    void BuildLayout(TLayoutKind kind);
    // What the last layout gave: its variant and size, the rows refused, the words left out.
    void ShowLayoutStatus(const TWordList& list, const QString& kept);
    // The table holds the rows of a list read, and nothing else.
    void FillTable(const std::vector<TSourceRow>& rows);
    // The window's two sides: the title, the words and their buttons; the grid and its buttons.
    QWidget* BuildWordSide(QWidget* central);
    void BuildWordTable(QWidget* central);
    QWidget* BuildGridSide(QWidget* central);
    void ConnectGridButtons();
    void AddShortcuts();
    // The layout of the answers, searched on another thread; nullopt when the teacher cancels.
    std::optional<TLayout> LayOutAside(const std::vector<std::u32string>& answers);
    std::vector<TSourceRow> TableRows() const;
    void SetRowCount(int rows);
    void ShowNotes(const TWordList& list);
    void Print();
    void AskSaveIpuz();
    void AskSavePdf();
    void AskOpenList();
    void AskSaveList();
    void OpenCrossword(const QString& path);
    QString Title() const;

    QLineEdit* titleField_;
    QLineEdit* authorField_;
    QTableWidget* table_;
    QPushButton* openButton_;
    QPushButton* layoutButton_;
    QPushButton* variantButton_;
    QPushButton* removeButton_;
    QPushButton* moveButton_;
    QPushButton* saveButton_;
    QPushButton* printButton_;
    QPushButton* pdfButton_;
    QCheckBox* keyCheck_; // the answer key printed and saved with the sheet
    TGridView* gridView_;
    QLabel* statusLabel_;
    QLabel* unplacedLabel_;

    void ShowChosenWord();
    // The buttons that need a laid-out crossword follow whether there is one.
    void EnableDraftButtons();

    TCrosswordDraft draft_;
    bool hasDraft_ = false;
    std::vector<TWordEntry> laidOutWords_;
    // The word chosen in the grid (-1 for none), the layout it was chosen in and its other places.
    int chosenWord_ = -1;
    TLayout layoutBeforeMove_;
    std::vector<TLayout> otherPlaces_;
    std::size_t nextPlace_ = 0;
    std::uint64_t seed_ = 1;
    bool modified_ = false;
};

} // namespace maker
