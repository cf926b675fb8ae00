#pragma once

#include "toolkit/GroupBox.h"

#include <vector>

class QFrame;
class QImage;
class QLabel;
namespace board {
struct TButtonPlace;
struct TStripPlace;
} // namespace board
namespace puzzle {
class TCrosswordSession;
}

// The board of the crossword window: the picture, the ten number buttons over it and the ten
// word strips over both. It shows the letters the session has revealed.
class TCrosswordBoard : public toolkit::TGroupBox {
    Q_OBJECT
  public:
    // The board's layout must agree with the session's crossword (std::logic_error otherwise).
    TCrosswordBoard(const puzzle::TCrosswordSession& session, QWidget* parent);

    void ShowPicture(const QImage& picture);
    // Shows every letter the session has revealed; no letter is hidden again.
    void ShowRevealedLetters();

  signals:
    // A number button was clicked.
    void entryChosen(int number);

  private:
    // What shows an entry's letters: a down strip one label per cell, an across strip one word.
    struct TStripLetters {
        int entry;
        std::vector<QWidget*> letters;
        QWidget* word = nullptr;
    };

    void AddNumberButton(const board::TButtonPlace& place);
    void AddStrip(const board::TStripPlace& place);
    QWidget* AddWord(QFrame* strip, const board::TStripPlace& place);
    std::vector<QWidget*> AddLetters(QFrame* strip, const board::TStripPlace& place);
    void AddSeparators(QFrame* strip, const board::TStripPlace& place, bool across);
    QString LetterText(int entry, std::size_t index) const;

    const puzzle::TCrosswordSession& session_;
    QLabel* picture_;
    std::vector<TStripLetters> stripLetters_;
};
