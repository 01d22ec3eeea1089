// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "path_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Where the search for Quake II installs looks: the user's folders and the machine's.
struct SearchPlaces {
    PathStyle style = posixPaths();
    std::string home;
    std::string winePrefix;              // $WINEPREFIX; "" when unset
    std::vector<std::string> remembered; // the directories the user confirmed before
    std::vector<std::string> systemFolders = {"/usr/local/games/quake2", "/usr/share/games/quake2"};
    std::string steamRegistryPath; // Windows: HKCU\Software\Valve\Steam\SteamPath; "" if none
    // Windows: the folders GOG's installers recorded, the "path" of each game under
    // HKLM\SOFTWARE\WOW6432Node\GOG.com\Games (Quake II's among them when it came from GOG).
    std::vector<std::string> gogRegistryPaths;
};

enum class PlaceKind { Remembered, Home, Steam, Gog, WinePrefix, System };

// A folder that may be a Quake II directory (depth 0), or a folder whose subfolders down to
// `depth` levels are searched for one.
struct SearchRoot {
    std::string path;
    PlaceKind kind;
    int depth = 0;
    bool operator==(const SearchRoot&) const = default;
};

// How deep a Wine prefix's drive_c is searched: deep enough for
// "Program Files (x86)/GOG Galaxy/Games/Quake II".
inline constexpr int kWinePrefixDepth = 4;

// Steam's own folders, in order; each one's steamapps/libraryfolders.vdf lists its libraries.
std::vector<std::string> steamRoots(const SearchPlaces& places);

// The folders searched, in order: the remembered directories; ~/quake2; "steamapps/common/Quake 2"
// (the original game, not the remaster in rerelease/) of each Steam library; ~/GOG Games/Quake II;
// the drive_c of ~/.wine and of $WINEPREFIX, searched kWinePrefixDepth deep; the system folders.
// On Windows: the remembered directories, the Steam libraries, the folders GOG recorded,
// C:\GOG Games\Quake II, C:\Quake2 and C:\Games\Quake2.
// `steamLibraries` are the Steam roots and the libraries their files list, in that order. The
// same folder may come more than once; the search visits it once.
std::vector<SearchRoot> searchRoots(const SearchPlaces& places,
                                    const std::vector<std::string>& steamLibraries);

// Subfolders of a Wine prefix's drive_c that are not searched: Windows' own thousands of folders.
bool skippedBelowWinePrefix(std::string_view name);

} // namespace vexo
