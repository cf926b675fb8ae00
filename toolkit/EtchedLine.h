#pragma once

#include <QWidget>

namespace toolkit {

// An etched line two pixels thick: a dark line in the button-shadow colour, then a light one in
// the button-highlight colour. Vertical lines are 2 px wide, horizontal ones 2 px high.
class TEtchedLine : public QWidget {
    Q_OBJECT
  public:
    TEtchedLine(Qt::Orientation orientation, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Qt::Orientation orientation_;
};

} // namespace toolkit
