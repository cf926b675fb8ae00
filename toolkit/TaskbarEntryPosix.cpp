#include "toolkit/TaskbarEntry.h"

namespace toolkit {

// Window managers elsewhere list tool windows as they list any other.
void KeepTaskbarEntry(QWidget*) {}

} // namespace toolkit
