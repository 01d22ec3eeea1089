// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test's work in a child process and waits for it a limited time, so that a test of
// something that could block for ever (a named pipe where a file should be) fails instead of
// hanging the suite.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace vexo::testing {

// What `work` returned, or nothing when it did not end within `limit` (it is killed then).
inline std::optional<std::string> withinTime(std::chrono::milliseconds limit,
                                             const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string result = work();
        std::size_t written = 0;
        while (written < result.size()) {
            const ssize_t n = ::write(fds[1], result.data() + written, result.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool ended = false;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ended = true;
        else
            result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended)
        return std::nullopt;
    return result;
}

} // namespace vexo::testing
