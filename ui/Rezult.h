#pragma once

#include "toolkit/Form.h"

#include <QStringList>

namespace toolkit {
class TButton;
class TMemo;
} // namespace toolkit

// The result window: the five lines of the result summary, on demand, beside the crossword.
class TForm5 : public toolkit::TForm {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);

    // Replaces the text with `lines`, one per line, and shows the window in front without
    // waiting.
    void ShowLines(const QStringList& lines);

  private:
    void Button1Click();

    toolkit::TMemo* Memo1;
    toolkit::TButton* Button1;
};
