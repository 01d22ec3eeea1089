// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a folder's listing says of a Quake II install: its program, its baseq2, Gladiator and
// tourney folders.
#include "path_style.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// One entry of a folder as the search lists it.
struct ListedEntry {
    std::string name;
    bool directory = false;
    bool executable = false; // a regular file that may be run
};

// What the classification reads of a candidate: its own entries, and the entries of those
// subfolders that listedBelow() names.
struct FolderListing {
    struct Subfolder {
        std::string name;
        std::vector<ListedEntry> entries;
    };
    std::vector<ListedEntry> entries;
    std::vector<Subfolder> subfolders;
};

// The subfolders whose contents the classification needs: baseq2, gladiator and tourney, in any
// letter case.
bool listedBelow(std::string_view folderName);

// A game module in a Gladiator directory: gamex86.dll, gamei386.so or game*.so, in any case.
bool isGameModule(std::string_view fileName);

enum class GameProgramKind {
    None,
    Native,    // QUAKE2/quake2 (on Windows quake2.exe)
    UnderWine, // quake2.exe, with wine on the PATH
    NeedsWine  // quake2.exe, but wine is not on the PATH
};

struct InstallMarks {
    GameProgramKind program = GameProgramKind::None;
    std::string programName;  // "quake2", or quake2.exe as spelled in the folder
    std::string baseq2;       // the baseq2 folder as spelled
    std::string gladiatorDir; // the Gladiator folder that holds a game module; "" if none
    std::string gladiatorModule;
    std::string tourneyDir; // "" if none
    bool baseq2Writable = false;
    bool operator==(const InstallMarks&) const = default;
};

// The marks of a Quake II directory, or nothing when the folder is not one: it must hold
// baseq2/pak0.pak. Names compare without regard to case, as the game's Windows build does; the
// native program is exactly "quake2". `baseq2Writable` is left for the caller.
std::optional<InstallMarks> classifyInstall(const FolderListing& listing, bool wineOnPath,
                                            const PathStyle& style);

} // namespace vexo
