#pragma once

class QWidget;

namespace toolkit {

// Windows gives a tool window no taskbar button and no Alt+Tab entry. A program whose only window
// on screen is a tool window must keep both, or a student who opens another program over it has no
// way back: call before the window is first shown (its showEvent). Nothing to do elsewhere.
void KeepTaskbarEntry(QWidget* window);

} // namespace toolkit
