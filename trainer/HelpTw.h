#pragma once

#include "toolkit/TextWindow.h"

namespace trainer {

// The instruction window: how to solve the crossword.
class TForm4 : public toolkit::TTextWindow {
    Q_OBJECT
  public:
    explicit TForm4(QWidget* parent = nullptr);
};

} // namespace trainer
