#include "toolkit/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace toolkit {

void FitToWorkArea(QWidget* window, QSize preferred) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        window->resize(preferred);
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame is not known before the window is shown: room for the widest common one, that of
    // Windows 10 (a 31 px title bar and 8 px borders).
    const QSize frame(16, 39);
    window->resize(preferred.boundedTo(area.size() - frame));
    const QSize outer = window->size() + frame;
    window->move(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                 area.y() + std::max(0, (area.height() - outer.height()) / 2));
}

} // namespace toolkit
