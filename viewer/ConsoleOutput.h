#pragma once

#include <QString>
#include <cstdio>

namespace viewer {

// A window program on Windows has no console of its own: unless its output was redirected, its
// reports go to the console it was started from. Nothing to do elsewhere.
void UseParentConsole();

// Writes a line to stream. Into a Windows console as wide characters, which it shows whatever its
// code page (866 for Russian, where the ANSI code page is 1251); into a file or a pipe, and on
// Linux, in the locale's encoding.
void WriteLine(std::FILE* stream, const QString& text);

} // namespace viewer
