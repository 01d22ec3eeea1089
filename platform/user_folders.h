// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

namespace vexo {

// The user's folders that Vexo and the game keep files in, as the system's bytes: a name that is
// not UTF-8 stays the folder it names.
struct UserFolders {
    std::string home;
    std::string dataHome;   // $XDG_DATA_HOME, by default ~/.local/share
    std::string stateHome;  // $XDG_STATE_HOME, by default ~/.local/state
    std::string configHome; // $XDG_CONFIG_HOME, by default ~/.config
};

// From the environment; a relative XDG value is ignored, as the XDG rules say. Without HOME, the
// home the user database gives.
UserFolders userFoldersOfThisMachine();

// Where the game's output goes, replaced at each start: STATE/vexo/game.log, or
// %LOCALAPPDATA%\Vexo\game.log on Windows.
std::string gameLogFilePath(const UserFolders& folders);

} // namespace vexo
