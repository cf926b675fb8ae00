#pragma once

#include "journal/RegisterJournal.h"
#include "toolkit/Form.h"

#include <string>

namespace toolkit {
class TEdit;
class TFlatButton;
class TPanel;
} // namespace toolkit
namespace trainer {

// The registration window, the program's main window: surname, name, patronymic and group.
// "НАЧАТЬ" records the student in the journal and asks for the crossword.
class TForm2 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm2(const std::string& journalPath, QWidget* parent = nullptr);

  signals:
    // "?" was clicked; returns when the help window has closed.
    void helpRequested();
    // The student is registered; returns when the crossword window has closed.
    void crosswordRequested();

  private:
    void FormCreate();
    void Panel1Click();
    void SpeedButton31Click();

    journal::TRegisterJournal journal_;
    toolkit::TEdit* surnameField_;
    toolkit::TEdit* nameField_;
    toolkit::TEdit* patronymicField_;
    toolkit::TEdit* groupField_;
    toolkit::TFlatButton* helpButton_;
    toolkit::TPanel* startPanel_;
};

} // namespace trainer
