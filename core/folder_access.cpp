// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_access.h"

#include <algorithm>

namespace vexo {

// Only the first class that matches the user is checked: mode 0577 refuses its owner, whose own
// bits (5) lack write, even though others get 7.
bool modeAllowsWriting(const FileOwnership& folder, unsigned user,
                       const std::vector<unsigned>& groups) {
    constexpr unsigned kWrite = 02, kEnter = 01;
    unsigned bits = folder.mode;
    if (folder.owner == user)
        bits >>= 6;
    else if (std::find(groups.begin(), groups.end(), folder.group) != groups.end())
        bits >>= 3;
    return (bits & kWrite) != 0 && (bits & kEnter) != 0;
}

} // namespace vexo
