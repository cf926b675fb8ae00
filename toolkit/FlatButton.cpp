#include "toolkit/FlatButton.h"

namespace toolkit {

TFlatButton::TFlatButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setBackgroundRole(QPalette::NoRole);
    setAutoFillBackground(false);
}

} // namespace toolkit
