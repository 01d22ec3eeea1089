// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vexo {

// Why a start leaves the log `logFile` as it is when something else stands in its place (`found`:
// "a folder", "a symbolic link", "a file with another name too (a hard link)"): "its log PATH is
// FOUND, not a file of Vexo's. Remove it and try again."
std::string logFoundInstead(const std::string& logFile, const std::string& found);
// The game's log while earlier games still write `logFile`: game.log, game-2.log, ... for n = 1,
// 2, ...
std::string logName(const std::string& logFile, int n);
// Why a start finds no log of its own: "its logs PATH to PATH-16 are all written by games still
// running."
std::string logsAllTaken(const std::string& logFile, int most);

// What a log with another name too is, which a start does not empty.
inline constexpr const char* kHardLinkedLog = "a file with another name too (a hard link)";

// The last `count` lines of the game's log, for the report of a game that ended with an error.
// Only the log's last 64 KiB are read, whatever its size; a line cut by that window is left out.
#ifdef _WIN32
// The log by its name.
std::vector<std::string> lastLinesOf(const std::string& path, int count);
#else
// The log open as `fd`: the file the game was given, whatever takes its name since.
std::vector<std::string> lastLinesOf(int fd, int count);
#endif

} // namespace vexo
