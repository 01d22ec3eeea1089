// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "game_command.h"
#include "launch.h"
#include "path_style.h"
#include "result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// What the platform found for the directories dialog's fields as typed: a few stat calls and
// listings, cheap enough for every keystroke.
struct DirectoryFieldFacts {
    bool quake2IsFolder = false;
    bool hasPak0 = false; // baseq2/pak0.pak, in any letter case
    bool gladiatorIsFolder = false;
    std::string gladiatorModule; // a game module in the Gladiator folder; "" if none
    bool tourneyExists = false;
    bool tourneyIsFolder = false;
    // The game command as it would run, or why it cannot.
    std::optional<LaunchRequest> command;
    std::string commandRefusal;
    bool commandProgramExists = false;
    bool commandProgramRuns = false; // a regular file that may be executed
};

struct FieldMark {
    bool ok = false;
    std::string reason; // a short sentence for the field's tooltip
};

struct DirectoryFieldMarks {
    FieldMark quake2, gladiator, tourney, command;
};

// Whether each field holds what it should: the Quake II directory baseq2/pak0.pak, the Gladiator
// directory a game module, the tourney directory a folder, the command a program that exists
// (shown as the system of `style` writes a command).
DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts, const PathStyle& style);
// The same, and an empty Quake II directory field, or a game directory field that a launch would
// refuse for "set game" (not one folder name inside the Quake II directory), marked with the
// reason. A field that begins with "~" is taken in the `home` folder, and its reason first says
// which folder that is. `facts` are those of the fields so taken (withHomeFolder).
DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts,
                                        const EnteredDirectories& typed, const PathStyle& style,
                                        std::string_view home = {});

// What the disk shows a launch into a Quake II directory, before it writes vexo.cfg and starts
// the game.
struct LaunchFacts {
    GamePrograms programs;
    bool baseq2Exists = false; // QUAKE2/baseq2, where vexo.cfg is written
    bool baseq2Writable = false;
    // Per-user copies of vexo.cfg that Yamagi Quake II searches before the install's baseq2
    // (~/.yq2/baseq2/vexo.cfg, $XDG_DATA_HOME/YamagiQ2/baseq2/vexo.cfg), those that exist.
    std::vector<std::string> earlierConfigs;
    // The Gladiator directory, when one is given: whether it is a folder, and the game libraries
    // in it (the files isGameModule takes), as the folder spells them.
    bool gladiatorIsFolder = false;
    std::vector<std::string> gladiatorLibraries;
};

struct PreLaunchCheck {
    Refusal refusal;                   // the launch cannot go on
    std::vector<std::string> warnings; // it can, but the user should know
};

// A baseq2 Vexo cannot write into refuses the launch, naming the folder. A per-user vexo.cfg that
// the game reads first is a warning naming the file that wins. That rule applies whenever such a
// file exists and the game is not run by wine (`underWine`): any native build may be Yamagi
// Quake II (the Debian package, a build in ~/quake2, the Flatpak), the file is there only when
// that game or its user put it there, and a needless warning costs a click where a missed one
// starts the match from a stale file. The Windows program under wine keeps its per-user files
// inside the prefix.
PreLaunchCheck checkBeforeLaunch(const LaunchFacts& facts, std::string_view quake2Dir,
                                 bool underWine, const PathStyle& style);

// The game the launch starts, as far as the game library it loads goes: the Windows game (on
// Windows, or run by wine), a native one, or not known while the game command cannot start one.
enum class GameBuild { Windows, Native, Unknown };
GameBuild gameBuildOf(const Result<LaunchRequest>& request, const PathStyle& style);

// Nothing when the Gladiator directory holds a game library the game loads; else the warning that
// the match will run without bots: the engine then falls back to baseq2's own library, which
// knows no "addbot". The Windows game loads gamex86.dll (in any letter case, as Windows and wine
// find files); a native game loads game.so or a library named for its processor (gamei386.so,
// gamex86_64.so), so any game*.so spelled so; a game not known yet, any of these. An empty
// Gladiator directory means the bot is in baseq2, whose library Vexo cannot tell from the game's
// own: nothing is said of it.
std::optional<std::string> gameLibraryWarning(const LaunchFacts& facts,
                                              const Directories& directories, GameBuild game,
                                              const PathStyle& style);

} // namespace vexo
