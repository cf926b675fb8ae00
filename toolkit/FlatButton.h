#pragma once

#include <QToolButton>

namespace toolkit {

// A flat, transparent button: whatever lies beneath shows around its caption in every state. No
// frame at rest, a thin raised frame while the mouse rests on it, a thin sunken frame while it
// is pressed. It never takes the keyboard focus and shows the hand-pointer cursor.
class TFlatButton : public QToolButton {
    Q_OBJECT
  public:
    TFlatButton(const QString& caption, QWidget* parent);

    // Centred unless set; a caption in a corner keeps two pixels from the edges.
    void SetCaptionAlignment(Qt::Alignment alignment) { alignment_ = alignment; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Alignment alignment_ = Qt::AlignCenter;
};

// The red "?" that opens a window of explanations: a flat button 25 x 33 at `at`.
TFlatButton* MakeQuestionButton(QWidget* parent, const char* name, QPoint at,
                                const QString& spokenName);

} // namespace toolkit
