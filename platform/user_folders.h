// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vexo {

// The user's folders that Vexo and the game keep files in.
struct UserFolders {
    std::string home;
    std::string dataHome;  // $XDG_DATA_HOME, by default ~/.local/share
    std::string stateHome; // $XDG_STATE_HOME, by default ~/.local/state
};

// From the environment; a relative XDG value is ignored, as the XDG rules say.
UserFolders userFoldersOfThisMachine();

// Where the game's output goes, replaced at each start: STATE/vexo/game.log, or
// %LOCALAPPDATA%\Vexo\game.log on Windows.
std::string gameLogFilePath(const UserFolders& folders);

} // namespace vexo
