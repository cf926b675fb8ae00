#include "toolkit/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The frame the window system will add is not known before the window is shown; the window and
// room for a title bar and borders (16 x 39 logical pixels) stay inside the work area.
TEST(WorkArea, AWindowLargerThanTheWorkAreaShrinksIntoIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        QSize preferred;
        QSize expected;
    } cases[] = {
        {area.size() + QSize(500, 300), area.size() - QSize(16, 39)},
        {QSize(area.width() / 2, area.height() * 2), QSize(area.width() / 2, area.height() - 39)},
        {QSize(area.width() - 10, 200), QSize(area.width() - 16, 200)},
        {QSize(320, 200), QSize(320, 200)},
    };
    for (const auto& c : cases) {
        QWidget window;
        toolkit::FitToWorkArea(&window, c.preferred);
        EXPECT_EQ(window.size(), c.expected) << c.preferred.width() << "x" << c.preferred.height();
        const QRect outer(window.pos(), window.size() + QSize(16, 39));
        EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y();
        // Centred.
        EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
    }
}

} // namespace
