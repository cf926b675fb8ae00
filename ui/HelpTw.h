#pragma once

#include "toolkit/Form.h"

class QPushButton;
namespace toolkit {
class TMemo;
}

// The instruction window: how to solve the crossword.
class TForm4 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);

  private:
    void Button1Click();

    QPushButton* Button1;
    toolkit::TMemo* Memo1;
};
