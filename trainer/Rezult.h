#pragma once

#include "toolkit/TextWindow.h"

#include <QStringList>

namespace trainer {

// The result window: the five lines of the result summary, on demand, beside the crossword.
class TForm5 : public toolkit::TTextWindow {
    Q_OBJECT
  public:
    explicit TForm5(QWidget* parent = nullptr);

    // Replaces the text with `lines`, one per line, and shows the window in front without
    // waiting.
    void ShowLines(const QStringList& lines);
};

} // namespace trainer
