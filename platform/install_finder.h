// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "install_places.h"
#include "install_ranking.h"

#include <string>
#include <vector>

namespace vexo {

// The places of this machine: the home folder, $WINEPREFIX, the system folders and, on Windows,
// the registry's Steam folder; with the directories the user confirmed before.
SearchPlaces searchPlacesOfThisMachine(const std::vector<std::string>& remembered);

// At most this many folders are listed in one search, whatever the disk holds, and no more wait
// in its queue at once.
inline constexpr int kMaxFoldersListed = 400;

// What one search cost: the folders listed, the most that waited in its queue at once, and
// whether it stopped at kMaxFoldersListed with folders left unlisted.
struct SearchCounts {
    int listed = 0;
    std::size_t queuedAtMost = 0;
    bool stopped = false;
};

// What the user is told when a search stopped at kMaxFoldersListed.
std::string searchStoppedNote();

// The Quake II installs in the places, best first (rankInstalls), each folder once however many
// names lead to it. The search lists the candidates and, below a Wine prefix's drive_c, folders
// down to kWinePrefixDepth levels, breadth first, without entering links to folders and without
// entering a folder twice (one bind-mounted into itself, say): no walk of a whole disk, and no
// loop. `counts`, when given, receives what it cost.
std::vector<FoundInstall> findInstalls(const SearchPlaces& places, bool wineOnPath,
                                       SearchCounts* counts = nullptr);

} // namespace vexo
