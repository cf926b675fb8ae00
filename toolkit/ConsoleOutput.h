#pragma once

#include <QString>

#include <cstdio>

namespace toolkit {

// A window program on Windows has no console of its own: unless its output was redirected, its
// reports go to the console it was started from. Nothing to do elsewhere.
void UseParentConsole();

// A run of a window program from the command line, before its application is made: its output
// goes to the console it was started from (Windows), and it paints without a display unless a
// display is asked for (elsewhere).
void StartCommandLineRun();

// Writes text and a line end to stream: into a Windows console as wide characters, which it shows
// whatever its code page (866 for Russian, where the programs' ANSI code page is 1251); into a
// file or a pipe, and on other systems, in the locale's encoding as before.
void WriteLine(std::FILE* stream, const QString& text);

} // namespace toolkit
