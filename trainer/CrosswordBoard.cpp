/*
 * Builds the picture board from the session's description and later uncovers its letters. The
 * constructor checks the description, then creates the picture label, the number buttons and the
 * strips, whose letter labels already hold their texts but are hidden. ShowRevealedLetters reads
 * the session and shows the labels that are due, without hiding any again. A click on a number
 * button only emits entryChosen; the session is not changed here. The picture itself comes
 * separately, through ShowPicture.
 */
#include "trainer/CrosswordBoard.h"

#include "puzzle/CrosswordSession.h"
#include "toolkit/EtchedLine.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <stdexcept>

namespace trainer {

namespace {

constexpr int kLetterHeight = 29;

} // namespace

TCrosswordBoard::TCrosswordBoard(const puzzle::TCrosswordSession& session, QWidget* parent)
    : TBoard(parent), session_(session) {
    const puzzle::TCrosswordDescription& crossword = session.Description();
    if (!crossword.PictureBoard) {
        throw std::logic_error("the crossword has no picture board");
    }
    // A throw here or above stops the construction before any child widget exists.
    puzzle::CheckPictureBoard(crossword);
    const puzzle::TPictureBoard& board = *crossword.PictureBoard;
    setObjectName("GroupBox3");
    toolkit::SetBackground(this, toolkit::colours::kWhite);

    // Drawn in creation order: the picture, the number buttons, then the strips.
    picture_ = new QLabel(this);
    picture_->setObjectName("Image2");
    picture_->setAccessibleName(QString::fromStdString(board.PictureDescription));
    picture_->setGeometry(2, 7, 640, 474);
    picture_->setAlignment(Qt::AlignCenter);
    for (const puzzle::TPictureBoard::TButtonPlace& place : board.NumberButtons) {
        AddNumberButton(place);
    }
    for (const puzzle::TPictureBoard::TStripPlace& place : board.Strips) {
        AddStrip(place);
    }
}

void TCrosswordBoard::ShowPicture(const QImage& picture) {
    // At a whole scale each pixel of the picture becomes a square of screen pixels, sharp as at
    // 100 %, rather than a smoothed and blurred enlargement.
    const qreal ratio = devicePixelRatioF();
    const int whole = static_cast<int>(ratio);
    // Only whole ratios from 2 up are enlarged here. At 1 there is nothing to enlarge, and at 1.5
    // or 2.5 the truncated value differs from the ratio, so the picture goes in unscaled.
    if (whole < 2 || whole != ratio) {
        picture_->setPixmap(QPixmap::fromImage(picture));
        return;
    }
    QPixmap enlarged = QPixmap::fromImage(
        picture.scaled(picture.size() * whole, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // Tells Qt that the extra pixels are density, not size: at ratio 2 a 640 x 474 picture becomes
    // 1280 x 948 pixels but still takes 640 x 474 in the layout. Without it the label would show
    // only the middle of a picture twice too large.
    enlarged.setDevicePixelRatio(whole);
    picture_->setPixmap(enlarged);
}

void TCrosswordBoard::AddNumberButton(const puzzle::TPictureBoard::TButtonPlace& place) {
    auto* button = new toolkit::TFlatButton(QString::number(place.Entry), this);
    button->setObjectName(QString::fromStdString(place.Name));
    button->setAccessibleName(QString("Вопрос %1").arg(place.Entry));
    button->setGeometry(place.Left, place.Top, place.Width, place.Height);
    toolkit::SetFont(button, 16, true,
                     place.Entry == 1 ? toolkit::colours::kWhite : toolkit::colours::kNavy);
    // Copied so that the click handler holds the number itself, not a reference to the place.
    const int entry = place.Entry;
    connect(button, &QToolButton::clicked, this, [this, entry] { emit entryChosen(entry); });
}

void TCrosswordBoard::AddStrip(const puzzle::TPictureBoard::TStripPlace& place) {
    auto* strip = new QFrame(this);
    strip->setObjectName(QString::fromStdString(place.Name));
    strip->setGeometry(place.Left, place.Top, place.Width, place.Height);
    strip->setFrameShape(QFrame::Panel);
    strip->setFrameShadow(QFrame::Raised);
    strip->setLineWidth(1);
    toolkit::SetBackground(strip, toolkit::colours::kLightGreen);
    strip->setFont(toolkit::SansSerif(24, true));
    const bool across = place.Across();
    // Just one of the two is filled: the word for an across strip, the letter list for a down
    // strip. ShowRevealedLetters tells them apart by whether word is null.
    TStripLetters shown{place.Entry, {}, nullptr};
    if (across) {
        shown.word = AddWord(strip, place);
    } else {
        shown.letters = AddLetters(strip, place);
    }
    // Separators lie over the letters, so a revealed word stays divided into its cells.
    AddSeparators(strip, place, across);
    stripLetters_.push_back(std::move(shown));
}

// The word shows at once; each letter is centred in its own cell.
QWidget* TCrosswordBoard::AddWord(QFrame* strip, const puzzle::TPictureBoard::TStripPlace& place) {
    auto* word = new QWidget(strip);
    word->setObjectName(QString::fromStdString(place.WordLabel));
    // The same margin is left at both ends of the strip.
    word->setGeometry(place.WordLeft, 2, place.Width - 2 * place.WordLeft, kLetterHeight);
    word->setAutoFillBackground(true);
    const std::size_t cells = place.Separators.size() + 1;
    for (std::size_t k = 0; k < cells; ++k) {
        // Separators are 2 px wide, so a cell starts 2 px after the offset of the one before it,
        // and the last cell ends at the strip's edge. With separators at 30 and 62 in a strip 94
        // wide, the cells are 0-30, 32-62 and 64-94.
        const int cellStart = k == 0 ? 0 : place.Separators[k - 1] + 2;
        const int cellEnd = k < place.Separators.size() ? place.Separators[k] : place.Width;
        auto* letter = new QLabel(LetterText(place.Entry, k), word);
        letter->setAlignment(Qt::AlignCenter);
        // Cells are measured from the strip's left edge, labels from the word's, hence the
        // subtraction. With WordLeft 2 the first label starts at -2; the word clips it, but the
        // letter stays centred in its cell.
        letter->setGeometry(cellStart - place.WordLeft, 0, cellEnd - cellStart, kLetterHeight);
    }
    // Hidden explicitly, so that showing the board does not show the word with it.
    word->hide();
    return word;
}

std::vector<QWidget*> TCrosswordBoard::AddLetters(QFrame* strip,
                                                  const puzzle::TPictureBoard::TStripPlace& place) {
    std::vector<QWidget*> letters;
    for (std::size_t k = 0; k < place.Letters.size(); ++k) {
        auto* letter = new QLabel(LetterText(place.Entry, k), strip);
        letter->setObjectName(
            QString("%1Letter%2").arg(QString::fromStdString(place.Name)).arg(k + 1));
        letter->setAutoFillBackground(true);
        // The width follows the letter in the strip's font, which is why AddStrip sets that font
        // before it creates the labels.
        letter->setGeometry(place.Letters[k].Left, place.Letters[k].Top, letter->sizeHint().width(),
                            kLetterHeight);
        letter->hide();
        letters.push_back(letter);
    }
    return letters;
}

void TCrosswordBoard::AddSeparators(QFrame* strip, const puzzle::TPictureBoard::TStripPlace& place,
                                    bool across) {
    for (const int offset : place.Separators) {
        auto* line = new toolkit::TEtchedLine(across ? Qt::Vertical : Qt::Horizontal, strip);
        if (across) {
            line->setGeometry(offset, 0, 2, place.Height);
        } else {
            line->setGeometry(0, offset, place.Width, 2);
        }
    }
}

QString TCrosswordBoard::LetterText(int entry, std::size_t index) const {
    // Callers count cells from 0, the session counts letters from 1.
    return QString::fromStdString(session_.Letter(entry, static_cast<int>(index) + 1));
}

void TCrosswordBoard::ShowRevealedLetters() {
    for (const TStripLetters& shown : stripLetters_) {
        const puzzle::TPuzzleEntry& entry = session_.Crossword().Entry(shown.entry);
        if (shown.word != nullptr) {
            // An across word shows only once its own entry is solved.
            if (session_.IsSolved(shown.entry)) {
                shown.word->show();
            }
            continue;
        }
        // Label k stands for cell k of the entry, so a strip must not have more labels than its
        // entry has cells. Each cell is asked on its own, so a down strip can show some of its
        // letters while the entry is still unsolved.
        for (std::size_t k = 0; k < shown.letters.size(); ++k) {
            if (entry.Cells[k]->Revealed) {
                shown.letters[k]->show();
            }
        }
    }
}

} // namespace trainer
