// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_watcher.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

// Only calls that are safe between fork and exec in a program with threads.
void send(int fd, ReportKind kind, int value) {
    const Report r{kind, value};
    while (::write(fd, &r, sizeof r) < 0 && errno == EINTR) {
    }
}

// Closes every descriptor but the standard ones and `a` and `b`: the watcher keeps nothing else
// of Vexo's while the game runs (a copy of the log Vexo reads back would keep the log's lock, and
// the log taken, after the game has ended).
void closeAllBut(int a, int b) {
    const unsigned lo = static_cast<unsigned>(std::min(a, b));
    const unsigned hi = static_cast<unsigned>(std::max(a, b));
    if (lo > 3)
        ::close_range(3, lo - 1, 0);
    if (hi > lo + 1)
        ::close_range(lo + 1, hi - 1, 0);
    ::close_range(hi + 1, ~0U, 0);
}

[[noreturn]] void runWatcher(int reportFd, int logFd, int nullFd, const char* dir,
                             const char* program, char* const* argv) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, nullptr);
    int execPipe[2];
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        send(reportFd, ReportKind::ForkFailed, errno);
        ::_exit(0);
    }
    const pid_t game = ::fork();
    if (game == 0) {
        ::close(execPipe[0]);
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &byDefault, nullptr);
        // Vexo ignores the file size signal; the game gets it as it would without Vexo.
        ::sigaction(SIGXFSZ, &byDefault, nullptr);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(nullFd, 0);
        ::dup2(logFd, 1);
        ::dup2(logFd, 2);
        if (::chdir(dir) != 0) {
            send(execPipe[1], ReportKind::ChdirFailed, errno);
            ::_exit(127);
        }
        ::execv(program, argv);
        send(execPipe[1], ReportKind::ExecFailed, errno);
        ::_exit(127);
    }
    ::close(execPipe[1]);
    // The game alone holds its log from here, and with it the log's lock: the log is free for the
    // next game once this one (and whatever it started that writes there) has ended.
    ::close(logFd);
    closeAllBut(reportFd, execPipe[0]);
    if (game < 0) {
        send(reportFd, ReportKind::ForkFailed, errno);
        ::_exit(0);
    }
    // The exec pipe closes without a word when the exec succeeded.
    Report failure{};
    const bool execFailed = receive(execPipe[0], -1, failure) == Got::Report;
    if (!execFailed)
        send(reportFd, ReportKind::Started, static_cast<int>(game));
    int status = 0;
    while (::waitpid(game, &status, 0) < 0 && errno == EINTR) {
    }
    if (execFailed) {
        send(reportFd, failure.kind, failure.value);
        ::_exit(0);
    }
    if (WIFSIGNALED(status))
        send(reportFd, ReportKind::Signalled, WTERMSIG(status));
    else
        send(reportFd, ReportKind::Exited, WEXITSTATUS(status));
    ::_exit(0);
}

} // namespace

Got receive(int fd, int timeoutMs, Report& r) {
    pollfd p{fd, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready == 0)
        return Got::Timeout;
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&r);
    while (got < sizeof r) {
        const ssize_t n = ::read(fd, bytes + got, sizeof r - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Got::End;
        got += static_cast<std::size_t>(n);
    }
    return Got::Report;
}

int startWatcher(const LaunchRequest& request, const std::string& dir, int logFd, int* reportFd) {
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2];
    if (nullFd < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(logFd);
        if (nullFd >= 0)
            ::close(nullFd);
        return error;
    }

    // Everything the children need is made before the fork: they may not allocate.
    std::vector<std::string> words{request.program};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t watcher = ::fork();
        if (watcher == 0)
            runWatcher(report[1], logFd, nullFd, dir.c_str(), words.front().c_str(), argv.data());
        if (watcher < 0)
            send(report[1], ReportKind::ForkFailed, errno);
        ::_exit(0);
    }
    const int forkError = errno;
    ::close(report[1]);
    ::close(logFd);
    ::close(nullFd);
    if (middle < 0) {
        ::close(report[0]);
        return forkError;
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    *reportFd = report[0];
    return 0;
}

} // namespace vexo
