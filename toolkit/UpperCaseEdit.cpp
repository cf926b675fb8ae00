#include "toolkit/UpperCaseEdit.h"

namespace toolkit {
namespace {

// A validator may rewrite what enters the field; this one also changes the case.
class UpperCaseValidator : public TSingleLineValidator {
  public:
    using TSingleLineValidator::TSingleLineValidator;
    State validate(QString& input, int& position) const override {
        const State state = TSingleLineValidator::validate(input, position);
        input = input.toUpper();
        return state;
    }
};

} // namespace

TUpperCaseEdit::TUpperCaseEdit(QWidget* parent) : TEdit(parent) {
    const QValidator* singleLine = validator();
    setValidator(new UpperCaseValidator(this));
    delete singleLine;
}

} // namespace toolkit
