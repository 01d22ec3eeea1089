// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's watcher (POSIX). Vexo forks a child that forks a watcher and exits at once, so Vexo
// reaps that child right away and never holds a zombie. The watcher, adopted by the system, forks
// and executes the game, waits for it and reports through a pipe: the game's pid once its exec
// succeeded (or the exec's error), then how it ended. Vexo reads the pipe as long as it watches
// and then closes it; the watcher ignores the broken pipe and reaps the game when it ends.
#include "launch.h"

#include <string>

namespace vexo {

enum class ReportKind : int { Started, ExecFailed, Exited, Signalled, ForkFailed, ChdirFailed };
struct Report {
    ReportKind kind;
    int value; // the pid, the errno value, the exit status or the signal
};

enum class Got { Report, Timeout, End };

// One report, waiting at most `timeoutMs` (-1: as long as it takes).
Got receive(int fd, int timeoutMs, Report& r);

// Starts the watcher, which runs the request's program in `dir` in a session of its own, its
// standard output and error into `logFd` and its standard input from /dev/null: 0 and the read
// end of the report pipe in `reportFd`, or the error. `logFd` is closed either way.
int startWatcher(const LaunchRequest& request, const std::string& dir, int logFd, int* reportFd);

} // namespace vexo
