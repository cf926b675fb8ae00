// Imports a function of Windows 10, for the import check to refuse.
#define _WIN32_WINNT 0x0A00
#include <windows.h>

int main() {
    return static_cast<int>(GetDpiForWindow(GetDesktopWindow()));
}
