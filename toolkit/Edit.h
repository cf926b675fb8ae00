#pragma once

#include <QLineEdit>

namespace toolkit {

// A single-line text field that takes text of any length.
class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent);
};

} // namespace toolkit
