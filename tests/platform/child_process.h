// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starting the writer's helper program and stopping or killing it, for the process tests.
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace vexo::testing {

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
    }
    ~ChildProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Whether it has not ended yet; an ended process is reaped.
    bool running() {
        if (reaped_)
            return false;
        if (::waitpid(pid_, &status_, WNOHANG) == 0)
            return true;
        reaped_ = true;
        return false;
    }

    // Waits until the process stopped itself or ended; true when it stopped.
    bool waitUntilStopped() {
        int status = 0;
        if (::waitpid(pid_, &status, WUNTRACED) != pid_)
            return false;
        if (WIFSTOPPED(status))
            return true;
        reaped_ = true;
        status_ = status;
        return false;
    }

    void kill() {
        ::kill(pid_, SIGKILL);
        wait();
    }

    // The exit status, or -1 when the process did not exit by itself.
    int wait() {
        if (!reaped_) {
            ::waitpid(pid_, &status_, 0);
            reaped_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

} // namespace vexo::testing
