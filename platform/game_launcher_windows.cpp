// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game on Windows: detached, and not watched.
#include "game_launcher.h"

#include "console_text.h"
#include "system_text.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace vexo {
namespace {

std::string cannotStart(const LaunchRequest& r, const std::string& reason) {
    return "Cannot start the game " + shownValue(r.program) + ": " + reason;
}

} // namespace

Result<GameRun> startGame(const LaunchRequest& request, const GameWatch& watch) {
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
}

} // namespace vexo
