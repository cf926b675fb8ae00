#include "toolkit/Edit.h"

#include <limits>

namespace toolkit {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Qt stops at 32 767 characters unless told otherwise.
    setMaxLength(std::numeric_limits<int>::max());
}

} // namespace toolkit
