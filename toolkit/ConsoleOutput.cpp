/*
 * Sends a program's reports to a Windows console as wide characters, and to other targets through
 * stdio in the locale's encoding.
 */
#include "toolkit/ConsoleOutput.h"

#ifdef _WIN32
#include <io.h>
#include <string>
#include <windows.h>
#endif

namespace toolkit {

void UseParentConsole() {
#ifdef _WIN32
    // An existing error handle means the output already has a target, which must not be replaced.
    if (::GetStdHandle(STD_ERROR_HANDLE) == nullptr && ::AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::freopen("CONOUT$", "w", stderr);
        std::freopen("CONOUT$", "w", stdout);
    }
#endif
}

void WriteLine(std::FILE* stream, const QString& text) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, which then take the stdio path below.
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const std::wstring line = (text + QLatin1Char('\n')).toStdWString();
        DWORD written = 0;
        if (::WriteConsoleW(handle, line.data(), static_cast<DWORD>(line.size()), &written,
                            nullptr)) {
            return;
        }
    }
#endif
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fputs("\n", stream);
}

} // namespace toolkit
