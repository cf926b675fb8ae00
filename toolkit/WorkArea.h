#pragma once

#include <QSize>

class QWidget;

namespace toolkit {

// Gives a sizeable window its preferred size, or less where the screen's work area (the screen
// without the taskbar) is smaller, frame included, and centres it there: on a small screen or at
// a large scale factor its title bar and borders stay reachable. Call before it is first shown.
void FitToWorkArea(QWidget* window, QSize preferred);

} // namespace toolkit
