#include "toolkit/UpperCaseEdit.h"

#include <QValidator>

namespace toolkit {
namespace {

// A validator may rewrite what enters the field; this one only changes the case.
class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TUpperCaseEdit::TUpperCaseEdit(QWidget* parent) : TEdit(parent) {
    setValidator(new UpperCaseValidator(this));
}

} // namespace toolkit
