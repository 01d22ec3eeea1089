// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "result.h"
#include "settings_update.h"
#include "vexo_settings.h"

#include <string>
#include <vector>

namespace vexo {

// Reads vexo.ini once at start: the settings of the lines Vexo can use, and the lines it cannot
// use (settings_text.h). A missing file gives the defaults. A file that cannot be read at all is a
// failure naming it and the reason; anything but a regular file (a folder, a FIFO, a socket) is
// refused before it is read, so a FIFO in its place cannot block the program.
Result<VexoSettings> readSettingsFile(const std::string& path);

// Sets the given keys ("section/name") in vexo.ini and keeps every other line of it as it was,
// comments and lines Vexo cannot use included. Creates the file and its folder when they do not
// exist, and replaces it through a temporary file, readable by its owner only whatever its mode
// was (it may hold the tourney password on any line); a settings file that is a symbolic link
// has its target replaced, not the link.
Failure writeSettingsFile(const std::string& path, const std::vector<SettingValue>& values);

// The directories dialog's four fields as the user confirmed them, in one write: all of them are
// kept, or none.
Failure rememberDirectories(const std::string& path, const EnteredDirectories& confirmed,
                            const std::string& gameCommand);

} // namespace vexo
