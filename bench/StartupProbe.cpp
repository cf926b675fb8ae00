// Starts a program and reports how long it took until its first window was mapped on the X
// display, and the program's peak memory (VmHWM) at that moment; then ends it.
//
//     startup-probe PROGRAM [ARGUMENTS...]
// prints: startup_ms=<milliseconds> peak_kb=<kilobytes>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The number starts after the six characters of "VmHWM:"; stol skips the blanks before
            // it and stops at the unit, so "VmHWM:   5120 kB" gives 5120.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup-probe: cannot open the display\n");
        return 1;
    }
    // Asks the root window for news of its children, the top-level windows. The sync gets this to
    // the server before the fork, so even a very quick program's window is noticed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        // Reached only if execv fails; _exit leaves the stdio buffers and exit handlers copied
        // from the parent alone.
        _exit(127);
    }

    double milliseconds = -1;
    const int fd = ConnectionNumber(display);
    while (milliseconds < 0) {
        // Events may already wait in Xlib's own queue, where select on the socket would not see
        // them.
        if (XPending(display) == 0) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(fd, &ready);
            // Twenty seconds without X traffic end the wait; each further event starts them anew.
            timeval timeout{20, 0};
            if (select(fd + 1, &ready, nullptr, nullptr, &timeout) <= 0) {
                break;
            }
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect) {
            continue;
        }
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width > 1) {
            milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
    }
    // Must come before the kill, as an ended process has no VmHWM line left.
    const long peak = PeakKilobytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    if (milliseconds < 0) {
        std::fprintf(stderr, "startup-probe: no window was mapped\n");
        return 1;
    }
    std::printf("startup_ms=%.1f peak_kb=%ld\n", milliseconds, peak);
    return 0;
}
