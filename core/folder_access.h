// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Write access to a folder, read from its permission bits.
#include <vector>

namespace vexo {

// The owner, group and permission bits of a folder.
struct FileOwnership {
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// Whether the mode bits let a user with these ids write into the folder and enter it, as they
// would for anyone but the superuser: the owner's bits, else the group's, else the others'. Root
// passes every access() test, so for root this tells a packaged or read-only install from the
// user's own.
bool modeAllowsWriting(const FileOwnership& folder, unsigned user,
                       const std::vector<unsigned>& groups);

} // namespace vexo
