// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vexo {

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
