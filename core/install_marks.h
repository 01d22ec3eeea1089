// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "install_places.h"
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

struct FoundInstall {
    std::string path;
    PlaceKind kind;
    InstallMarks marks;
};

// A program to start the game, and a Gladiator directory with its module.
bool canRunMatch(const InstallMarks& marks);

// Best first: those that can run the match, then those whose baseq2 is writable, then the order
// in which they were found. Stable.
void rankInstalls(std::vector<FoundInstall>& installs);

// The directories dialog's fields to start with when the user has confirmed none: the first
// install that can run the match, its Gladiator and tourney folders as spelled there (the
// tourney folder's usual name when it has none); nothing when no install can run the match.
std::optional<EnteredDirectories> fieldsOfBestInstall(const std::vector<FoundInstall>& installs,
                                                      const PathStyle& style);

// vexo-cli --find-installs: one install a line, five columns separated by a tab:
//   PATH  PROGRAM  GLADIATOR  TOURNEY  WRITABLE
// PROGRAM is what starts the game ("quake2", "wine quake2.exe", "quake2.exe" on Windows, or
// "quake2.exe (no wine)"); GLADIATOR and TOURNEY the folders' names as spelled; WRITABLE says
// "writable" when Vexo can write into baseq2. A "-" stands for what is missing. Outside Windows
// a backslash, tab, line feed or other control byte in a path is written as \\, \t, \n or \xHH,
// so that every install is one line.
std::string formatInstalls(const std::vector<FoundInstall>& installs, const PathStyle& style);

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
