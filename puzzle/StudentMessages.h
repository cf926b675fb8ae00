#pragma once

#include <string>

// Where the answer check shows its messages. The window shows each one in a modal box and
// returns only when the student has closed it.
class IStudentMessages {
  public:
    virtual ~IStudentMessages() = default;
    virtual void ShowMessage(const std::string& textCp1251) = 0;
};
