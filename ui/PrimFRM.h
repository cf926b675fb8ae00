#pragma once

#include "journal/RegisterJournal.h"
#include "platform/RegionalClock.h"
#include "puzzle/AnswerCheck.h"
#include "puzzle/Attempt.h"
#include "puzzle/Crossword.h"
#include "toolkit/Form.h"

#include <QByteArray>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QScrollArea;
class QStatusBar;
class QTimer;
class TForm4;
class TForm5;
namespace toolkit {
class TButton;
class TEdit;
class TMemo;
class TFlatButton;
} // namespace toolkit

// The crossword window: the clue, the answer, the clock and the count on the left, the board
// with its picture, number buttons and word strips on the right. Closing it writes the result
// record to the journal.
class TForm1 : public toolkit::TForm, private IStudentMessages {
    Q_OBJECT
  public:
    // boardPicture is the JPEG shown under the strips; a picture that cannot be decoded leaves
    // the board without one.
    TForm1(const std::string& journalPath, const QByteArray& boardPicture,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The instruction window opened by "?" and the result window filled by "Результат".
    void SetCompanionWindows(TForm4* instruction, TForm5* result);

  protected:
    bool Closing() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLeftBox();
    void BuildBoard();

    void FormCreate();
    void FormClose();
    void Timer1Timer();
    void ShowClock();
    void SelectEntryOf(int entryNumber);
    void CheckAnswer();
    void Button2Click();
    void Edit2KeyPress();
    void Button3Click();
    void SpeedButton31Click();
    void ShowRevealedCells();
    TResultSummary CurrentSummary() const;
    void ShowMessage(const std::string& textCp1251) override;

    TCrossword crossword_;
    TAttempt attempt_;
    TRegisterJournal journal_;
    platform::TRegionalClock clock_;
    TForm4* instruction_ = nullptr;
    TForm5* result_ = nullptr;
    // Decoded when the window is first shown, not at start-up, where only the registration
    // window is seen.
    QByteArray boardPicture_;

    QScrollArea* scrollArea_;
    QWidget* client_;
    QGroupBox* GroupBox4; // left box
    QGroupBox* GroupBox3; // board
    QStatusBar* StatusBar1;
    toolkit::TMemo* Memo1;
    QLabel* Label1;
    toolkit::TFlatButton* SpeedButton31;
    QGroupBox* GroupBox1;
    QLabel* Label4;
    QGroupBox* GroupBox2;
    QLabel* Label142;
    toolkit::TEdit* Edit1;
    QLabel* Label2;
    toolkit::TEdit* Edit2;
    toolkit::TButton* Button2;
    QLabel* Label144;
    QLabel* Label143;
    toolkit::TButton* Button3;
    QLabel* Image2;
    QTimer* Timer1;

    // What shows each entry's letters: down strips one label per cell, across strips one word.
    struct TStripLabels {
        int entry;
        std::vector<QWidget*> letters; // down
        QWidget* word = nullptr;       // across
    };
    std::vector<TStripLabels> stripLabels_;
};
