#pragma once

// The few places where the Qt 5 of the Windows program (which reaches Windows 7 and 32-bit
// Windows) and the Qt 6 of the Linux program differ. Everything else builds unchanged with both.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QtGlobal>

namespace toolkit::compat {

// Call before the application object is made. Qt 6 always scales windows by the screen's scale
// factor, unrounded; Qt 5 does so only when asked.
inline void ScaleLikeQt6() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// Where a mouse event happened, in the widget's coordinates.
inline QPoint EventPoint(const QMouseEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

// Qt 6 asks the font database through static functions, Qt 5 through an object.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
inline bool HasFontFamily(const QString& family) {
    return QFontDatabase::hasFamily(family);
}
inline bool IsSmoothlyScalable(const QString& family) {
    return QFontDatabase::isSmoothlyScalable(family);
}
inline bool IsBitmapScalable(const QString& family) {
    return QFontDatabase::isBitmapScalable(family);
}
#else
inline bool HasFontFamily(const QString& family) {
    return QFontDatabase().hasFamily(family);
}
inline bool IsSmoothlyScalable(const QString& family) {
    return QFontDatabase().isSmoothlyScalable(family);
}
inline bool IsBitmapScalable(const QString& family) {
    return QFontDatabase().isBitmapScalable(family);
}
#endif

} // namespace toolkit::compat
