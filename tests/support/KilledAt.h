#pragma once
// Kills a save outright: the fault injection of the save tests.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string_view>

#include "engine/save/SavePackage.h"

/// Runs `save` in a child process that is killed outright (SIGKILL) at step `killAt` of its
/// commits (counted across every commit it makes); true when the child got that far and was
/// killed there.
inline bool KilledAt(int killAt, const std::function<void()>& save) {
    const pid_t pid = fork();
    if (pid == 0) {
        int step = 0;
        SavePackage::SetFailureHook([&](std::string_view) {
            if (step++ == killAt) ::kill(::getpid(), SIGKILL);
            return false;
        });
        save();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
