#pragma once

#include "toolkit/Form.h"

namespace toolkit {
class TButton;
class TMemo;
} // namespace toolkit

// The instruction window: how to solve the crossword.
class TForm4 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);

  private:
    void Button1Click();

    toolkit::TButton* Button1;
    toolkit::TMemo* Memo1;
};
