#pragma once

#include <stdexcept>

namespace journal {

// A failure of the register journal. Its message is what the student sees in the error box.
class TJournalError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace journal
