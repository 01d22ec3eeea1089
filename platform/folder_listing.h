// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "folder_access.h"
#include "install_marks.h"

#include <string>
#include <vector>

namespace vexo {

// Entries listed from one folder at most: a Quake II directory holds a few dozen.
inline constexpr std::size_t kMaxListedEntries = 4096;

// The folder's entries in name order (the first kMaxListedEntries read), links followed to tell
// what they are; an entry that cannot be looked at is left out, and nothing is listed when the
// folder cannot be read. `executable` is set for regular files with an execute bit.
std::vector<ListedEntry> listFolder(const std::string& dir);

// The folder and those of its subfolders that the classification reads (listedBelow()).
FolderListing listCandidate(const std::string& dir);

// Whether Vexo can write into the folder. For root, whom every permission test lets through, the
// mode bits decide too (modeAllowsWriting), so a packaged install counts as read-only.
bool folderWritable(const std::string& dir);

} // namespace vexo
