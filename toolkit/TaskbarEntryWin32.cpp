#include "toolkit/TaskbarEntry.h"

#include <QWidget>

#include <windows.h>

namespace toolkit {

void KeepTaskbarEntry(QWidget* window) {
    // WS_EX_APPWINDOW wins over WS_EX_TOOLWINDOW for the taskbar and Alt+Tab; the small caption
    // with only a close box stays.
    const auto handle = reinterpret_cast<HWND>(window->winId());
    const LONG_PTR style = ::GetWindowLongPtrW(handle, GWL_EXSTYLE);
    if ((style & WS_EX_APPWINDOW) == 0) {
        ::SetWindowLongPtrW(handle, GWL_EXSTYLE, style | WS_EX_APPWINDOW);
    }
}

} // namespace toolkit
