// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vexo {

// The last `count` lines of the game's log, open as `fd`, for the report of a game that ended with
// an error. Only the log's last 64 KiB are read, whatever its size; a line cut by that window is
// left out.
std::vector<std::string> lastLinesOf(int fd, int count);

} // namespace vexo
