// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "result.h"
#include "settings_update.h"
#include "vexo_settings.h"

#include <string>
#include <vector>

namespace vexo {

// Reads vexo.ini once at start: every setting, or a message naming the file and what is wrong
// with it. A missing file gives the defaults. Anything but a regular file is refused before it is
// read, so a FIFO in its place cannot block the program.
Result<VexoSettings> readSettingsFile(const std::string& path);

// Sets the given keys ("section/name") in vexo.ini and keeps every other line of it, comments
// included. Creates the file (readable by its owner only: it holds the tourney password) and its
// folder when they do not exist, and replaces it through a temporary file; a settings file that is
// a symbolic link has its target replaced, not the link.
Failure writeSettingsFile(const std::string& path, const std::vector<SettingValue>& values);

// The directories dialog's four fields as the user confirmed them, in one write: all of them are
// kept, or none.
Failure rememberDirectories(const std::string& path, const EnteredDirectories& confirmed,
                            const std::string& gameCommand);

} // namespace vexo
