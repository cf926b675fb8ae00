#pragma once

#include <QLabel>

namespace toolkit {

// A panel with a raised bevel and a centred caption; it takes no keyboard focus and reports
// mouse clicks.
class TPanel : public QLabel {
    Q_OBJECT
  public:
    TPanel(const QString& caption, QWidget* parent);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    bool pressed_ = false;
};

} // namespace toolkit
