#pragma once

#include "toolkit/TextWindow.h"

namespace trainer {

// The help window: what to fill in before registering.
class TForm3 : public toolkit::TTextWindow {
    Q_OBJECT
  public:
    explicit TForm3(QWidget* parent = nullptr);
};

} // namespace trainer
