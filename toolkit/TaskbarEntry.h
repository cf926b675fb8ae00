#pragma once

class QWidget;

namespace toolkit {

// Windows gives a tool window no taskbar button and no Alt+Tab entry: a student who opens another
// program over the registration window would have no way back to it. Keeps both for the window;
// call before its native window is shown (from its showEvent). Nothing to do elsewhere.
void KeepTaskbarEntry(QWidget* window);

} // namespace toolkit
