// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game_command.h"
#include "launch.h"
#include "result.h"

#include <chrono>
#include <string>

namespace vexo {

struct GameWatch {
    std::string logFile; // the game's output, replaced at each start (gameLogFilePath())
    std::chrono::milliseconds watchFor{3000};
    bool waitForEnd = false; // wait until the game ends (vexo-cli --wait)
    int lastLines = 10;
};

struct GameRun {
    long long pid = 0;  // the game's process
    bool ended = false; // it ended while Vexo watched, or Vexo waited for it
    GameEnd end;        // when it ended: status, signal and the last lines of its output
    bool failed() const { return ended && (end.crashed || end.status != 0); }
};

// Starts the game in its own session with its standard output and error in the log file, and
// watches it for `watchFor` (or until it ends, with `waitForEnd`). A game still running then is
// left running: it is not Vexo's child, nothing of Vexo kills it, and it outlives Vexo. Refused,
// with the path and the reason, when the program cannot be started at all or the log cannot be
// written.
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
