#include "toolkit/ConsoleOutput.h"

#include <QByteArray>
#include <QtGlobal>

namespace toolkit {

void UseParentConsole() {}

void StartCommandLineRun() {
    // For scripts: what is painted is painted without a display, unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

void WriteLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputs("\n", stream);
}

} // namespace toolkit
