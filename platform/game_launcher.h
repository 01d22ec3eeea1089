// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game_command.h"
#include "launch.h"
#include "result.h"

#include <chrono>
#include <string>

namespace vexo {

// The most games that write their logs at once, each its own: game.log, then game-2.log and on.
inline constexpr int kMaxGameLogs = 16;

struct GameWatch {
    // Where the game's output goes, replaced at each start (gameLogFilePath()); while a game
    // started earlier still writes there, the next of its numbered siblings that none writes.
    std::string logFile;
    std::chrono::milliseconds watchFor{3000};
    bool waitForEnd = false; // wait until the game ends (vexo-cli --wait)
    int lastLines = 10;
};

struct GameRun {
    long long pid = 0;   // the game's process
    bool ended = false;  // it ended while Vexo watched, or Vexo waited for it
    GameEnd end;         // when it ended: status, signal and the last lines of its output
    std::string logFile; // the log the game writes
    bool failed() const { return ended && (end.crashed || end.status != 0); }
};

// Starts the game in its own session with its standard output and error in a log file of its own,
// and watches it for `watchFor` (or until it ends, with `waitForEnd`). A game still running then
// is left running: it is not Vexo's child, nothing of Vexo kills it, and it outlives Vexo. The end
// of its output is read back from the file it was given, whatever takes the log's name meanwhile.
// Refused, with the path and the reason, when the program cannot be started at all or the log
// cannot be written: a pipe, a folder, a link (on Windows a symbolic link or a junction too) or a
// file with another name (a hard link) in its place is left as it is.
//
// How it is watched (POSIX): Vexo forks a child that forks a watcher and exits at once, so Vexo
// reaps that child right away and never holds a zombie. The watcher, adopted by the system, forks
// and executes the game, waits for it and reports through a pipe: the game's pid once its exec
// succeeded (or the exec's error), then how it ended. Vexo reads the pipe until the watch time
// is up and then closes it; the watcher ignores the broken pipe and reaps the game when it ends.
// On Windows Vexo starts the game with no window of its own and waits on its process handle; a
// program there is an .exe, .bat or .cmd file, and the system's reason is given when it does not
// start.
Result<GameRun> startGame(const LaunchRequest& request, const GameWatch& watch);

} // namespace vexo
