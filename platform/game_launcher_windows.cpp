// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game on Windows: a process of its own with its output in the log, watched through
// its handle for the first seconds, or to its end with --wait.
#include "game_launcher.h"

#include "console_text.h"
#include "game_log.h"
#include "system_text.h"
#include "text.h"
#include "windows_command_line.h"
#include "windows_text.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace vexo {
namespace {

std::string cannotStart(const LaunchRequest& r, const std::string& reason) {
    return "Cannot start the game " + shownValue(r.program) + ": " + reason;
}

// A program that is not there, or that Windows does not run, is refused before anything starts.
Failure checkProgram(const LaunchRequest& request) {
    std::error_code ec;
    const std::filesystem::path program = stdPath(request.program);
    if (!std::filesystem::exists(program, ec))
        return cannotStart(request, "the file does not exist.");
    if (!std::filesystem::is_regular_file(program, ec) || !isWindowsProgram(request.program))
        return cannotStart(request, "the file is not a program that can be run (a program is an "
                                    ".exe, .bat or .cmd file).");
    return std::nullopt;
}

// What stands in a file's place, from its attributes and reparse tag: "" for a plain file.
std::string foundInsteadOf(DWORD attributes, DWORD reparseTag) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        if (reparseTag == IO_REPARSE_TAG_SYMLINK)
            return "a symbolic link";
        if (reparseTag == IO_REPARSE_TAG_MOUNT_POINT)
            return "a junction";
        return "a link of another kind (a reparse point)";
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return "a folder";
    return {};
}

// What the folder lists under the name, a link not followed: "" for a plain file or nothing.
std::string foundInsteadAt(const std::wstring& path) {
    WIN32_FIND_DATAW entry{};
    const HANDLE found = FindFirstFileW(path.c_str(), &entry);
    if (found == INVALID_HANDLE_VALUE)
        return {};
    FindClose(found);
    return foundInsteadOf(entry.dwFileAttributes, entry.dwReserved0);
}

// What the open file is, when it is not a plain file of Vexo's: a link opened itself, or a file
// with another name too. "" when it is Vexo's own.
std::string foundInsteadIn(HANDLE file, DWORD* error) {
    FILE_ATTRIBUTE_TAG_INFO kind{};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &kind, sizeof(kind)) ||
        !GetFileInformationByHandle(file, &info)) {
        *error = GetLastError();
        return {};
    }
    if (const std::string found = foundInsteadOf(kind.FileAttributes, kind.ReparseTag);
        !found.empty())
        return found;
    return info.nNumberOfLinks > 1 ? kHardLinkedLog : "";
}

struct OpenLog {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string path;
};

// One log, taken for this game: a file of Vexo's, emptied, open for the game to write to as its
// standard output and error. The game keeps it open unshared for writing while it runs, so that a
// game started meanwhile takes game-2.log and on, and the first game's log stays whole. A link
// (symbolic link, junction) or a folder in its place, or a file with another name too, is left as
// it is, and the start refused. The file is opened without following a link and emptied only once
// it is known to be Vexo's own.
Result<OpenLog> openLog(const LaunchRequest& request, const std::string& logFile) {
    using R = Result<OpenLog>;
    QDir().mkpath(QFileInfo(decodeFileName(logFile)).absolutePath());
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    for (int n = 1; n <= kMaxGameLogs; ++n) {
        const std::string name = logName(logFile, n);
        const std::wstring path = wide(name);
        const HANDLE log = CreateFileW(
            path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited,
            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        DWORD error = 0;
        std::string found;
        if (log == INVALID_HANDLE_VALUE) {
            error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION) // a game still writes it
                continue;
            // A folder is not opened as a file.
            found = foundInsteadAt(path);
        } else {
            found = foundInsteadIn(log, &error);
            if (error == 0 && found.empty() && !SetEndOfFile(log))
                error = GetLastError();
            if (error != 0 || !found.empty())
                CloseHandle(log);
        }
        if (!found.empty())
            return R::failed(cannotStart(request, logFoundInstead(name, found)));
        if (error != 0)
            return R::failed(
                cannotStart(request, "its log " + shownValue(name) +
                                         " cannot be written: " + windowsReason(error) + "."));
        return OpenLog{log, name};
    }
    return R::failed(cannotStart(request, logsAllTaken(logFile, kMaxGameLogs)));
}

// The command line Windows gives the program: each word quoted as its split reads it back.
std::wstring commandLine(const LaunchRequest& request) {
    std::string line = windowsCommandWord(request.program, true);
    for (const auto& a : request.arguments)
        line += " " + windowsCommandWord(a, false);
    return wide(line);
}

// How the game ended while Vexo watched it, if it did: the watch's time, or to its end.
GameRun watchGame(HANDLE process, long long pid, const GameWatch& watch,
                  const std::string& logFile) {
    GameRun run;
    run.pid = pid;
    run.logFile = logFile;
    const auto start = std::chrono::steady_clock::now();
    const DWORD timeout = watch.waitForEnd ? INFINITE : static_cast<DWORD>(watch.watchFor.count());
    DWORD status = 0;
    if (WaitForSingleObject(process, timeout) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process, &status)) {
        const auto ran = std::chrono::steady_clock::now() - start;
        run.ended = true;
        run.end.atStart = ran < watch.watchFor;
        run.end.seconds = std::chrono::duration_cast<std::chrono::seconds>(ran).count();
        run.end.status = status;
        if (run.failed())
            run.end.lastLines = lastLinesOf(logFile, watch.lastLines);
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
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = log->handle;
    startup.hStdError = log->handle;
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine(request);
    const std::wstring folder = wide(request.workingDirectory);
    // An .exe is named as the program itself, so that nothing is searched for; a batch file is
    // named only on the command line, from which Windows starts cmd to run it.
    const std::wstring program = wide(request.program);
    const bool batch = !text::equalsIgnoringCase(
        std::string_view(request.program).substr(request.program.size() - 4), ".exe");
    // No window of its own for a console program: a batch file runs out of sight, and the game
    // opens its own windows. The game outlives Vexo: nothing here ends it.
    const BOOL started = CreateProcessW(
        batch ? nullptr : program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
        nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    const DWORD error = GetLastError();
    CloseHandle(log->handle);
    if (!started)
        return Result<GameRun>::failed(cannotStart(request, windowsReason(error) + "."));
    CloseHandle(process.hThread);
    const GameRun run = watchGame(process.hProcess, process.dwProcessId, watch, log->path);
    CloseHandle(process.hProcess);
    return run;
}

} // namespace vexo
