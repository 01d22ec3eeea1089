// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "game_command.h"
#include "install_checks.h"
#include "result.h"

#include <string>
#include <vector>

namespace vexo {

// A bare program name looked up on the PATH as a shell would, the bytes kept as they are; "" when
// it is not there.
std::string findOnPath(const std::string& name);

// The facts the game command's rule needs, from the disk and the PATH. `settingWords` as
// splitGameCommand (core) gives them.
GameCommandFacts gatherGameCommandFacts(const std::string& quake2Dir,
                                        const std::vector<std::string>& settingWords);

// The launch request for the Quake II directory and the game/command setting, or why there is
// none (resolveGameCommand on this machine's facts).
Result<LaunchRequest> gameLaunchRequest(const std::string& quake2Dir,
                                        const std::string& commandSetting);

} // namespace vexo
