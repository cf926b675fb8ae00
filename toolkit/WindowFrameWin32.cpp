#include "toolkit/WindowFrame.h"

namespace toolkit {

// Windows draws a tool window's frame as Qt asks for it.
void AskForToolWindowFrame(QWidget*) {}

} // namespace toolkit
