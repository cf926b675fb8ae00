#pragma once

#include "toolkit/GroupBox.h"

namespace trainer {

// The right part of the crossword window: the crossword's board with a number button for every
// entry. It shows the letters the student's session has revealed.
class TBoard : public toolkit::TGroupBox {
    Q_OBJECT
  public:
    using toolkit::TGroupBox::TGroupBox;

    // Shows every letter the session has revealed; no letter is hidden again.
    virtual void ShowRevealedLetters() = 0;
    // Shows which entry the session has chosen, where the board marks it.
    virtual void ShowChosenEntry() {}

  signals:
    // A number button was clicked.
    void entryChosen(int number);
};

} // namespace trainer
