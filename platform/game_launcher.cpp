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

// The log, emptied only once it is known to be a file of Vexo's: not through a link, not a pipe.
Result<int> openLog(const LaunchRequest& request, const std::string& logFile) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(logFile).parent_path(), ec);
    int logFd = -1;
    int logError = openOwnFile(systemFileSteps(), logFile, O_WRONLY | O_CREAT, 0644, &logFd);
    if (logError == 0 && ::ftruncate(logFd, 0) != 0) {
        logError = errno;
        ::close(logFd);
    }
    const std::string log = shownValue(logFile);
    if (!foundInstead(logError).empty())
        return Result<int>::failed(cannotStart(request, "its log " + log + " is " +
                                                            foundInstead(logError) +
                                                            ", not a file of Vexo's. Remove it "
                                                            "and try again."));
    if (logError)
        return Result<int>::failed(cannotStart(
            request, "its log " + log + " cannot be written: " + reasonOf(logError) + "."));
    return logFd;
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

// How the game ended while Vexo watched it, if it did: the watch's time, or to its end.
GameRun watchGame(int reportFd, long long pid, const GameWatch& watch) {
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
            run.end.lastLines = lastLinesOf(watch.logFile, watch.lastLines);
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
    const std::string dir = request.workingDirectory.empty() ? "." : request.workingDirectory;
    int reportFd = -1;
    if (const int error = startWatcher(request, dir, *log, &reportFd))
        return Result<GameRun>::failed(cannotStart(request, systemReason(error)));
    const auto pid = started(reportFd, request, dir);
    if (!pid) {
        ::close(reportFd);
        return pid.problem();
    }
    const GameRun run = watchGame(reportFd, *pid, watch);
    ::close(reportFd);
    return run;
}

} // namespace vexo
