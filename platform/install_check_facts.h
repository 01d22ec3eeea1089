// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The facts from the disk that the install checks (core) judge: the directories dialog's fields,
// and the Quake II directory just before a launch.
#include "directories.h"
#include "install_checks.h"
#include "user_folders.h"

#include <string>

namespace vexo {

// For the directories dialog's marks as the user types: a few stat calls and small listings.
// The Gladiator and tourney fields may be absolute or relative to the Quake II directory.
DirectoryFieldFacts gatherDirectoryFieldFacts(const EnteredDirectories& typed,
                                              const std::string& commandSetting);

// Before a launch: the game's programs in the Quake II directory, whether vexo.cfg can be written
// into QUAKE2/baseq2, which per-user vexo.cfg of Yamagi Quake II the game would read first, and
// the game libraries in the Gladiator directory (when one is given).
LaunchFacts gatherLaunchFacts(const Directories& directories, const UserFolders& folders);

} // namespace vexo
