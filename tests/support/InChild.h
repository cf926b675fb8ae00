#pragma once

#include <sys/wait.h>
#include <unistd.h>

// Runs `body` in a child process and returns its exit code, or 128 + the signal that ended it.
// A child that throws exits with 99.
template <typename Body> int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            code = body();
        } catch (...) {
            code = 99;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
