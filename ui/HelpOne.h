#pragma once

#include "toolkit/Form.h"

class QPushButton;
namespace toolkit {
class TMemo;
}

// The help window: what to fill in before registering.
class TForm3 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);

  private:
    void Button1Click();

    QPushButton* Button1;
    toolkit::TMemo* Memo1;
};
