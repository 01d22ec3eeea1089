// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_launcher.h"

#include "console_text.h"
#include "system_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <deque>
#include <fstream>

#ifndef _WIN32
#include "disk.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <system_error>

namespace vexo {
namespace {

// The end of the log, whatever its size: only its last 64 KiB are read.
std::vector<std::string> lastLinesOf(const std::string& path, int count) {
    constexpr std::streamoff kTail = 64 * 1024;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    const std::streamoff size = in.tellg();
    const std::streamoff from = size > kTail ? size - kTail : 0;
    in.seekg(from);
    std::string text(static_cast<std::size_t>(size - from), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A first line cut by the window is not shown as if it were whole.
    if (from > 0) {
        const auto lf = text.find('\n');
        text.erase(0, lf == std::string::npos ? text.size() : lf + 1);
    }
    std::deque<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (static_cast<int>(lines.size()) > count)
            lines.pop_front();
        start = end + 1;
    }
    return {lines.begin(), lines.end()};
}

std::string cannotStart(const LaunchRequest& r, const std::string& reason) {
    return "Cannot start the game " + shownValue(r.program) + ": " + reason;
}

#ifndef _WIN32

enum class ReportKind : int { Started, ExecFailed, Exited, Signalled, ForkFailed, ChdirFailed };
struct Report {
    ReportKind kind;
    int value;
};

// Only calls that are safe between fork and exec in a program with threads.
void send(int fd, ReportKind kind, int value) {
    const Report r{kind, value};
    while (::write(fd, &r, sizeof r) < 0 && errno == EINTR) {
    }
}

enum class Got { Report, Timeout, End };

// One report, waiting at most `timeoutMs` (-1: as long as it takes).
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

Result<GameRun> startPosix(const LaunchRequest& request, const GameWatch& watch) {
    using R = Result<GameRun>;
    // The paths as the bytes they are: a folder whose name is not UTF-8 stays the same folder.
    std::error_code ec;
    const std::filesystem::path program(request.program);
    if (!std::filesystem::exists(program, ec))
        return R::failed(cannotStart(request, "the file does not exist."));
    if (!std::filesystem::is_regular_file(program, ec) ||
        ::access(request.program.c_str(), X_OK) != 0)
        return R::failed(cannotStart(request, "the file is not a program that can be run."));

    std::filesystem::create_directories(std::filesystem::path(watch.logFile).parent_path(), ec);
    // Emptied only once it is known to be a file of Vexo's: not through a link, not a pipe.
    int logFd = -1;
    int logError = openOwnFile(systemFileSteps(), watch.logFile, O_WRONLY | O_CREAT, 0644, &logFd);
    if (logError == 0 && ::ftruncate(logFd, 0) != 0) {
        logError = errno;
        ::close(logFd);
    }
    const std::string log = shownValue(watch.logFile);
    if (!foundInstead(logError).empty())
        return R::failed(cannotStart(request, "its log " + log + " is " + foundInstead(logError) +
                                                  ", not a file of Vexo's. Remove it and try "
                                                  "again."));
    if (logError)
        return R::failed(cannotStart(
            request, "its log " + log + " cannot be written: " + reasonOf(logError) + "."));
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    int report[2];
    if (nullFd < 0 || ::pipe2(report, O_CLOEXEC) != 0) {
        const int error = errno;
        ::close(logFd);
        if (nullFd >= 0)
            ::close(nullFd);
        return R::failed(cannotStart(request, systemReason(error)));
    }

    // Everything the children need is made before the fork: they may not allocate.
    std::vector<std::string> words{request.program};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string dir = request.workingDirectory.empty() ? "." : request.workingDirectory;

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
        return R::failed(cannotStart(request, systemReason(forkError)));
    }
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }

    GameRun run;
    Report r{};
    const Got first = receive(report[0], -1, r);
    if (first != Got::Report || r.kind != ReportKind::Started) {
        ::close(report[0]);
        if (first != Got::Report)
            return R::failed(cannotStart(request, "it was not started."));
        if (r.kind == ReportKind::ChdirFailed)
            return R::failed(
                cannotStart(request, "its folder " + shownValue(dir) +
                                         " cannot be entered: " + systemReason(r.value) + "."));
        return R::failed(cannotStart(request, systemReason(r.value) + "."));
    }
    run.pid = r.value;
    const auto started = std::chrono::steady_clock::now();
    const auto timeout = watch.waitForEnd ? -1 : static_cast<int>(watch.watchFor.count());
    if (receive(report[0], timeout, r) == Got::Report) {
        const auto ran = std::chrono::steady_clock::now() - started;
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
    ::close(report[0]);
    return run;
}

#endif

} // namespace

Result<GameRun> startGame(const LaunchRequest& request, const GameWatch& watch) {
#ifndef _WIN32
    return startPosix(request, watch);
#else
    const QFileInfo info(decodeFileName(request.program));
    if (!info.exists())
        return Result<GameRun>::failed(cannotStart(request, "the file does not exist."));
    QDir().mkpath(QFileInfo(decodeFileName(watch.logFile)).absolutePath());
    QProcess process;
    process.setProgram(info.filePath());
    QStringList args;
    for (const auto& a : request.arguments)
        args << QString::fromStdString(a);
    process.setArguments(args);
    process.setWorkingDirectory(decodeFileName(request.workingDirectory));
    process.setStandardOutputFile(decodeFileName(watch.logFile));
    process.setStandardErrorFile(decodeFileName(watch.logFile), QIODevice::Append);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return Result<GameRun>::failed(cannotStart(request, process.errorString().toStdString()));
    GameRun run;
    run.pid = pid;
    return run;
#endif
}

} // namespace vexo
