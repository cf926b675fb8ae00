/*
 * Builds a small text window from a layout record. The constructor names and places the form, then
 * calls the two Add functions in the order the layout asks for; each creates one control and reads
 * its names, rectangles and texts from the layout, which is used only during construction. A click
 * on the button goes through WithErrorBox to CloseButtonClick, which closes the window.
 */
#include "toolkit/TextWindow.h"

#include "toolkit/Button.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"

namespace toolkit {

TTextWindow::TTextWindow(const TTextWindowLayout& layout, QWidget* parent)
    : TForm(layout.border, parent) {
    setObjectName(layout.name);
    setWindowTitle(layout.title);
    setFont(SansSerif(11));
    SetPlacement(layout.placement.left(), layout.placement.top(), layout.placement.width(),
                 layout.placement.height());

    // Created in tab order: the first control has the focus when the window opens.
    if (layout.closeButtonFirst) {
        AddCloseButton(layout);
        AddTextBox(layout);
    } else {
        AddTextBox(layout);
        AddCloseButton(layout);
    }
}

void TTextWindow::AddTextBox(const TTextWindowLayout& layout) {
    // The window is passed as parent, so Qt deletes the control with it and the member pointer
    // owns nothing.
    textBox_ = new TMemo(TMemo::TScrollBar::None, layout.textBoxBorder, this);
    textBox_->setObjectName(layout.textBoxName);
    textBox_->setAccessibleName(layout.title);
    textBox_->setGeometry(layout.textBox);
    SetFont(textBox_, layout.textHeight, true,
            layout.textColour.isValid() ? layout.textColour
                                        : palette().color(QPalette::WindowText));
    // Lines go in by list order; an empty list adds none.
    for (const QString& line : layout.lines) {
        textBox_->AddLine(line);
    }
}

void TTextWindow::AddCloseButton(const TTextWindowLayout& layout) {
    closeButton_ = new TButton("Закрыть", this);
    closeButton_->setObjectName(layout.closeButtonName);
    closeButton_->setGeometry(layout.closeButton);
    connect(closeButton_, &TButton::clicked, this, WithErrorBox([this] { CloseButtonClick(); }));
}

void TTextWindow::CloseButtonClick() {
    close();
}

} // namespace toolkit
