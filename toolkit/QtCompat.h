#pragma once

// The few places where the two Qt versions the windows build on differ: Qt 5.15 in the Windows
// programs (the last Qt that runs on Windows 7) and Qt 6 on Linux.

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMouseEvent>
#include <QString>
#include <QtGlobal>

namespace toolkit::qtcompat {

// Before the application object: the windows follow the screen's scale, rounded as asked. Qt 6
// always scales; Qt 5 only when told to.
inline void ScaleWithScreen(Qt::HighDpiScaleFactorRoundingPolicy rounding) {
#if QT_VERSION_MAJOR < 6
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#endif
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(rounding);
}

// Where a mouse event happened, in the widget's coordinates.
inline QPoint EventPoint(const QMouseEvent* event) {
#if QT_VERSION_MAJOR >= 6
    return event->position().toPoint();
#else
    return event->pos();
#endif
}

// Qt 6 asks the font database statically; Qt 5 asks an instance.
inline bool FontFamilyExists(const QString& family) {
#if QT_VERSION_MAJOR >= 6
    return QFontDatabase::hasFamily(family);
#else
    return QFontDatabase().hasFamily(family);
#endif
}

inline bool FontFamilyScales(const QString& family) {
#if QT_VERSION_MAJOR >= 6
    return QFontDatabase::isSmoothlyScalable(family) || QFontDatabase::isBitmapScalable(family);
#else
    const QFontDatabase database;
    return database.isSmoothlyScalable(family) || database.isBitmapScalable(family);
#endif
}

inline QString TranslationsFolder() {
#if QT_VERSION_MAJOR >= 6
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

} // namespace toolkit::qtcompat

// Qt 5 keeps the chart classes in a namespace of their own.
#if QT_VERSION_MAJOR < 6
namespace QtCharts {}
using namespace QtCharts;
#endif
