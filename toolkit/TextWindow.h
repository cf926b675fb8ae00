#pragma once

#include "toolkit/Form.h"
#include "toolkit/Memo.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>

namespace toolkit {

class TButton;

// How a text window looks.
struct TTextWindowLayout {
    using TBorder = TForm::TBorder;

    TBorder border;
    const char* name; // the window's objectName; its controls' names follow
    const char* textBoxName;
    const char* closeButtonName;
    QString title;   // also what a screen reader calls its text box
    QRect placement; // outer left-top corner on the screen, client size
    QRect textBox;   // in the client area
    TMemo::TBorder textBoxBorder;
    int textHeight;    // character height in pixels, bold
    QColor textColour; // invalid: the window-text colour
    QRect closeButton;
    bool closeButtonFirst; // first in the tab order, so it has the focus at opening
    QStringList lines;     // the text at the start
};

// A small window of one read-only text box and one "Закрыть" button that closes it.
class TTextWindow : public TForm {
    Q_OBJECT
  public:
    TTextWindow(const TTextWindowLayout& layout, QWidget* parent);

  protected:
    TMemo* TextBox() const { return textBox_; }

  private:
    void AddTextBox(const TTextWindowLayout& layout);
    void AddCloseButton(const TTextWindowLayout& layout);
    void CloseButtonClick();

    TMemo* textBox_ = nullptr;
    TButton* closeButton_ = nullptr;
};

} // namespace toolkit
