#pragma once

#include <QPushButton>

namespace toolkit {

// A push button as on the classroom computers: Enter presses it as the space bar does while it
// has the focus. It never becomes its window's default button, so Enter elsewhere in the window
// keeps its own meaning.
class TButton : public QPushButton {
    Q_OBJECT
  public:
    TButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The button with the focus in its window carries the dark frame of the default button, as
    // on classic Windows, also while another window is active.
    void paintEvent(QPaintEvent* event) override;

  private:
    bool WearsDefaultFrame() const;
};

} // namespace toolkit
