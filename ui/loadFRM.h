#pragma once

#include "journal/RegisterJournal.h"
#include "toolkit/Form.h"

#include <string>

class QLabel;
class TForm1;
class TForm3;
namespace toolkit {
class TEdit;
class TFlatButton;
class TPanel;
} // namespace toolkit

// The registration window, the program's main window: surname, name, patronymic and group.
// "НАЧАТЬ" records the student in the journal and opens the crossword.
class TForm2 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm2(const std::string& journalPath, QWidget* parent = nullptr);

    // The crossword window that "НАЧАТЬ" opens and the help window that "?" opens.
    void SetCompanionWindows(TForm1* crossword, TForm3* help);

  private:
    void FormCreate();
    void Panel1Click();
    void SpeedButton31Click();

    TRegisterJournal journal_;
    TForm1* crossword_ = nullptr;
    TForm3* help_ = nullptr;

    QLabel* Label5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    toolkit::TEdit* Edit1;
    toolkit::TEdit* Edit2;
    toolkit::TEdit* Edit3;
    toolkit::TEdit* Edit4;
    toolkit::TFlatButton* SpeedButton31;
    toolkit::TPanel* Panel1;
};
