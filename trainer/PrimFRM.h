#pragma once

#include "journal/RegisterJournal.h"
#include "platform/RegionalClock.h"
#include "puzzle/CrosswordSession.h"
#include "toolkit/Form.h"

#include <QByteArray>
#include <QStringList>
#include <string>

class QGroupBox;
class QLabel;
class QScrollArea;
class QStatusBar;
class QTimer;
namespace toolkit {
class TButton;
class TEdit;
class TFlatButton;
class TGroupBox;
class TMemo;
class TUpperCaseEdit;
} // namespace toolkit
namespace trainer {

class TBoard;
class TCrosswordBoard;

// The crossword window: the clue, the answer, the clock and the count on the left, the board
// with its picture, number buttons and word strips on the right. It shows the student's
// crossword session and passes the student's actions to it. Closing it writes the result
// record to the journal.
class TForm1 : public toolkit::TForm {
    Q_OBJECT
  public:
    // boardPicture is the JPEG shown under the strips; a picture that cannot be decoded leaves
    // the board without one.
    // The crossword must outlive the window.
    TForm1(const puzzle::TCrosswordDescription& crossword, const std::string& journalPath,
           const QByteArray& boardPicture, QWidget* parent = nullptr);
    ~TForm1() override;

    // The attempt started at that moment, before the window was made: the clock shows it until
    // its next tick, and the result quotes its time.
    void TakeStartTime(const std::tm& startedAt);

  signals:
    // "?" was clicked; returns when the instruction window has closed.
    void instructionRequested();
    // "Результат" was clicked: the five lines of the result summary to show.
    void resultRequested(const QStringList& lines);

  protected:
    bool Closing() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildAreas();
    void BuildClueArea();
    void BuildClock();
    void BuildAnswerArea();
    void BuildCountArea();

    void FormCreate();
    void FormClose();
    void Timer1Timer();
    void ShowClock();
    void ShowClock(const std::tm& now);
    void SelectEntry(int number);
    void CheckAnswer();
    void Button2Click();
    void Edit2KeyPress();
    void Button3Click();
    void SpeedButton31Click();
    void ShowCount();
    QStringList SummaryLines() const;

    puzzle::TCrosswordSession session_;
    journal::TRegisterJournal journal_;
    platform::TRegionalClock clock_;
    // What the clock showed last: the date and time labels' texts.
    std::string dateText_;
    std::string timeText_;
    // Decoded when the window is first shown, not at start-up, where only the registration
    // window is seen.
    QByteArray boardPicture_;

    QScrollArea* scrollArea_;
    QWidget* client_;
    toolkit::TGroupBox* leftBox_;
    TBoard* board_;
    // The same board where it is drawn over a picture, else nullptr.
    TCrosswordBoard* pictureBoard_ = nullptr;
    QStatusBar* statusBar_;
    toolkit::TMemo* clueBox_;
    toolkit::TFlatButton* instructionButton_;
    QLabel* dateLabel_;
    QLabel* timeLabel_;
    toolkit::TEdit* numberField_;
    toolkit::TUpperCaseEdit* answerField_;
    toolkit::TButton* okButton_;
    QLabel* countLabel_;
    toolkit::TButton* resultButton_;
    QTimer* timer_;
};

} // namespace trainer
