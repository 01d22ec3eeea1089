// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "game_command.h"

#include <string>

namespace vexo {

// A bare program name looked up on the PATH as a shell would, the bytes kept as they are; "" when
// it is not there.
std::string findOnPath(const std::string& name);

// The game's programs in the Quake II directory: QUAKE2/quake2, and quake2.exe in any letter case.
GamePrograms findGamePrograms(const std::string& quake2Dir);

} // namespace vexo
