#pragma once

// Runs a check where file permissions apply: as root (CI) in a child process that has become the user nobody,
// since root may read and write anything.
#include <functional>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Returns what `body` returned in the child (directly when not root).
inline bool inUnprivilegedChild(const std::function<bool()>& body) {
    constexpr uid_t Nobody = 65534;
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
