#pragma once

#include "puzzle/CrosswordDescription.h"
#include "trainer/Board.h"

#include <vector>

class QFrame;
class QImage;
class QLabel;

namespace puzzle {
class TCrosswordSession;
}

namespace trainer {

// The board of a crossword drawn over a picture: the picture, a number button over it and a
// word strip over both for every entry. It shows the letters the session has revealed.
class TCrosswordBoard : public TBoard {
    Q_OBJECT
  public:
    // The session's crossword must have a picture board that agrees with it (std::logic_error
    // otherwise).
    TCrosswordBoard(const puzzle::TCrosswordSession& session, QWidget* parent);

    void ShowPicture(const QImage& picture);
    void ShowRevealedLetters() override;

  private:
    // What shows an entry's letters: a down strip one label per cell, an across strip one word.
    struct TStripLetters {
        int entry;
        std::vector<QWidget*> letters;
        QWidget* word = nullptr;
    };

    void AddNumberButton(const puzzle::TPictureBoard::TButtonPlace& place);
    void AddStrip(const puzzle::TPictureBoard::TStripPlace& place);
    QWidget* AddWord(QFrame* strip, const puzzle::TPictureBoard::TStripPlace& place);
    std::vector<QWidget*> AddLetters(QFrame* strip,
                                     const puzzle::TPictureBoard::TStripPlace& place);
    void AddSeparators(QFrame* strip, const puzzle::TPictureBoard::TStripPlace& place, bool across);
    QString LetterText(int entry, std::size_t index) const;

    const puzzle::TCrosswordSession& session_;
    QLabel* picture_;
    std::vector<TStripLetters> stripLetters_;
};

} // namespace trainer
