#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QValidator>

namespace toolkit {

// What a single-line field takes of inserted text, as a classic Windows edit field does: only
// the text up to the first line break. `position` is the cursor after the insertion.
class TSingleLineValidator : public QValidator {
    Q_OBJECT
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

// A single-line text field that takes text of any length, and of pasted or dropped text only
// its first line. Read-only, it still shows the caret while it has the focus.
class TEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TEdit(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    QBasicTimer caretBlink_;
    bool caretShown_ = false;
};

} // namespace toolkit
