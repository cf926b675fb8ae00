/*
 * Attaches a window program to the console it was started from and writes its lines there as wide
 * characters, or through stdio when the stream is no console.
 */
#include "toolkit/ConsoleOutput.h"

#include <io.h>
#include <string>
#include <windows.h>

namespace toolkit {

void UseParentConsole() {
    // Both streams are reopened only after attaching, since CONOUT$ names the attached console.
    if (::GetStdHandle(STD_ERROR_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stderr);
        std::freopen("CONOUT$", "w", stdout);
    }
}

void StartCommandLineRun() {
    UseParentConsole();
}

void WriteLine(std::FILE* stream, const QString& text) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        // WriteConsoleW bypasses the stream's buffer, so earlier text must go out first to keep
        // the order.
        std::fflush(stream);
        const std::wstring line = (text + QLatin1Char('\n')).toStdWString();
        DWORD written = 0;
        if (::WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written,
                            nullptr)) {
            return;
        }
    }
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputs("\n", stream);
}

} // namespace toolkit
