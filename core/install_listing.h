// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installs as vexo-cli lists them.
#include "install_ranking.h"
#include "path_style.h"

#include <string>
#include <vector>

namespace vexo {

// vexo-cli --find-installs: one install a line, five columns separated by a tab:
//   PATH  PROGRAM  GLADIATOR  TOURNEY  WRITABLE
// PROGRAM is what starts the game ("quake2", "wine quake2.exe", "quake2.exe" on Windows, or
// "quake2.exe (no wine)"); GLADIATOR and TOURNEY the folders' names as spelled; WRITABLE says
// "writable" when Vexo can write into baseq2. A "-" stands for what is missing. Outside Windows
// a backslash, tab, line feed or other control byte in a path is written as \\, \t, \n or \xHH,
// so that every install is one line.
std::string formatInstalls(const std::vector<FoundInstall>& installs, const PathStyle& style);

} // namespace vexo
