#pragma once

class QWidget;

namespace toolkit {

// Asks the window manager for a tool window's frame: a title bar with only a close box, a
// window that can be moved but not resized, minimised or maximised. Call while the window is
// being shown, before it is mapped. Only X11 needs it: elsewhere the window flags say it all.
void AskForToolWindowFrame(QWidget* window);

} // namespace toolkit
