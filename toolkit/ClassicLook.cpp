#include "toolkit/ClassicLook.h"

#include <QApplication>
#include <QStyleFactory>

namespace toolkit {

void UseClassicLook() {
    // Qt's "Windows" style is built into every Qt, whatever the platform.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    }
}

} // namespace toolkit
