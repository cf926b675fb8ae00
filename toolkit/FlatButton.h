#pragma once

#include <QToolButton>

namespace toolkit {

// A flat, transparent button: no frame until the mouse rests on it, never takes the keyboard
// focus, hand-pointer cursor.
class TFlatButton : public QToolButton {
    Q_OBJECT
  public:
    TFlatButton(const QString& caption, QWidget* parent);
};

} // namespace toolkit
