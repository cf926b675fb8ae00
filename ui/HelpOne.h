#pragma once

#include "toolkit/Form.h"

namespace toolkit {
class TButton;
class TMemo;
} // namespace toolkit

// The help window: what to fill in before registering.
class TForm3 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);

  private:
    void Button1Click();

    toolkit::TButton* Button1;
    toolkit::TMemo* Memo1;
};
