#pragma once

#include <QGroupBox>

namespace toolkit {

// A group box as classic Windows draws it: without a caption the etched frame still starts half
// a text line below the top edge, where the caption would sit.
class TGroupBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit TGroupBox(QWidget* parent);

    // The frame's top line, from the top edge, when there is no caption.
    int CaptionlessFrameTop() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit
