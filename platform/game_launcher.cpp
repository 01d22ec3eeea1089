// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_launcher.h"

#include "console_text.h"
#include "disk.h"
#include "game_log.h"
#include "game_watcher.h"
#include "system_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vexo {
namespace {

std::string cannotStart(const LaunchRequest& r, const std::string& reason) {
    return "Cannot start the game " + shownValue(r.program) + ": " + reason;
}

// A program that is not there, or that may not be run, is refused before anything starts. The
// paths as the bytes they are: a folder whose name is not UTF-8 stays the same folder.
Failure checkProgram(const LaunchRequest& request) {
    std::error_code ec;
    const std::filesystem::path program(request.program);
    if (!std::filesystem::exists(program, ec))
        return cannotStart(request, "the file does not exist.");
    if (!std::filesystem::is_regular_file(program, ec) ||
        ::access(request.program.c_str(), X_OK) != 0)
        return cannotStart(request, "the file is not a program that can be run.");
    return std::nullopt;
}

struct OpenLog {
    int fd = -1;
    std::string path;
};

// One log, taken for this game: a file of Vexo's (not through a link, not a pipe), that no game
// still writes (the games hold a lock on their logs while they run) and that has no other name,
// emptied. Another game may run meanwhile with a log of its own, which stays as it is.
Result<OpenLog> openLog(const LaunchRequest& request, const std::string& logFile) {
    using R = Result<OpenLog>;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(logFile).parent_path(), ec);
    for (int n = 1; n <= kMaxGameLogs; ++n) {
        const std::string path = logName(logFile, n);
        int fd = -1;
        int error = openOwnFile(systemFileSteps(), path, O_RDWR | O_CREAT, 0644, &fd);
        std::string found = foundInstead(error);
        if (error == 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
                ::close(fd);
                continue;
            }
            struct stat st {};
            if (::fstat(fd, &st) != 0)
                error = errno;
            else if (st.st_nlink > 1)
                found = kHardLinkedLog;
            else if (::ftruncate(fd, 0) != 0)
                error = errno;
            if (error != 0 || !found.empty())
                ::close(fd);
        }
        if (!found.empty())
            return R::failed(cannotStart(request, logFoundInstead(path, found)));
        if (error != 0)
            return R::failed(cannotStart(request, "its log " + shownValue(path) +
                                                      " cannot be written: " + reasonOf(error) +
                                                      "."));
        return OpenLog{fd, path};
    }
    return R::failed(cannotStart(request, logsAllTaken(logFile, kMaxGameLogs)));
}

// The watcher's first report: the game's pid once it runs, or why it does not.
Result<long long> started(int reportFd, const LaunchRequest& request, const std::string& dir) {
    using R = Result<long long>;
    Report r{};
    const Got first = receive(reportFd, -1, r);
    if (first == Got::Report && r.kind == ReportKind::Started)
        return static_cast<long long>(r.value);
    if (first != Got::Report)
        return R::failed(cannotStart(request, "it was not started."));
    if (r.kind == ReportKind::ChdirFailed)
        return R::failed(cannotStart(request, "its folder " + shownValue(dir) +
                                                  " cannot be entered: " + systemReason(r.value) +
                                                  "."));
    return R::failed(cannotStart(request, systemReason(r.value) + "."));
}

// How the game ended while Vexo watched it, if it did: the watch's time, or to its end. The end
// of its output is read through `logFd`, the file the game was given, whatever its name holds by
// then.
GameRun watchGame(int reportFd, long long pid, const GameWatch& watch, int logFd) {
    GameRun run;
    run.pid = pid;
    const auto start = std::chrono::steady_clock::now();
    const auto timeout = watch.waitForEnd ? -1 : static_cast<int>(watch.watchFor.count());
    Report r{};
    if (receive(reportFd, timeout, r) == Got::Report) {
        const auto ran = std::chrono::steady_clock::now() - start;
        run.ended = true;
        run.end.atStart = ran < watch.watchFor;
        run.end.seconds = std::chrono::duration_cast<std::chrono::seconds>(ran).count();
        run.end.crashed = r.kind == ReportKind::Signalled;
        run.end.status = r.value;
        if (run.end.crashed)
            run.end.signalName = ::strsignal(r.value);
        if (run.failed())
            run.end.lastLines = lastLinesOf(logFd, watch.lastLines);
    }
    return run;
}

} // namespace

Result<GameRun> startGame(const LaunchRequest& request, const GameWatch& watch) {
    if (const Failure refused = checkProgram(request))
        return refused;
    const auto log = openLog(request, watch.logFile);
    if (!log)
        return log.problem();
    // Kept to read the log back; the one the watcher is given is closed by startWatcher.
    const int readFd = ::fcntl(log->fd, F_DUPFD_CLOEXEC, 0);
    const std::string dir = request.workingDirectory.empty() ? "." : request.workingDirectory;
    int reportFd = -1;
    const int error = startWatcher(request, dir, log->fd, &reportFd);
    const auto pid = error ? Result<long long>::failed(cannotStart(request, systemReason(error)))
                           : started(reportFd, request, dir);
    GameRun run;
    if (pid) {
        run = watchGame(reportFd, *pid, watch, readFd);
        run.logFile = log->path;
    }
    if (reportFd >= 0)
        ::close(reportFd);
    if (readFd >= 0)
        ::close(readFd);
    if (!pid)
        return pid.problem();
    return run;
}

} // namespace vexo
