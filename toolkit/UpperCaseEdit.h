#pragma once

#include "toolkit/Edit.h"

namespace toolkit {

// A single-line field that turns every letter typed or pasted into it to upper case as it
// enters, Cyrillic included.
class TUpperCaseEdit : public TEdit {
    Q_OBJECT
  public:
    explicit TUpperCaseEdit(QWidget* parent);
};

} // namespace toolkit
