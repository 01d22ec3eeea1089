// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "path_style.h"
#include "result.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// The game directories, by name inside the Quake II directory, when the user gives none.
inline constexpr std::string_view kDefaultGladiatorDir = "gladiator";
inline constexpr std::string_view kDefaultTourneyDir = "tourney";

struct Directories {
    std::string quake2Dir;    // ends with the separator
    std::string gladiatorDir; // relative to quake2Dir, no trailing separator
    std::string tourneyDir;   // likewise
    bool operator==(const Directories&) const = default;
};

// What the directories dialog gives back when the user confirms it: the directories and the
// command that starts the game.
struct ConfirmedDirectories {
    Directories directories;
    std::string gameCommand;
};

// The directories dialog's three fields as typed.
struct EnteredDirectories {
    std::string quake2Dir;
    std::string gladiatorDir;
    std::string tourneyDir;
    bool operator==(const EnteredDirectories&) const = default;
};

// The fields the directories dialog starts with.
EnteredDirectories initialEnteredDirectories(std::string_view defaultQuake2Dir,
                                             const PathStyle& style);

// "&Set Directory": the Quake II directory gets a trailing separator; a game directory inside it
// loses that prefix, a relative one is kept as typed, and one trailing separator goes. A game
// directory elsewhere, or one the console could not take as a word, is refused. A relative
// Quake II directory is taken from `workingDirectory` when one is given: the game is started in
// that directory, so its path must not depend on where the program runs.
Result<Directories> normaliseDirectories(const EnteredDirectories& entered, const PathStyle& style,
                                         std::string_view workingDirectory = {});

// Nothing when the Quake II directory field names a folder at all: an empty one would stand for
// the top of the disk.
Refusal checkQuake2Field(std::string_view typed);

// The game directory that a launch writes into "set game": the Gladiator directory of a
// free-for-all or a team match, the tourney directory of a tourney match.
enum class GameFolder { Gladiator, Tourney };

// Nothing when the game's "game" variable takes `dir`, a directory as "&Set Directory" gave it:
// one folder name directly inside the Quake II directory, or, for the Gladiator directory, empty
// (the game then runs from baseq2, where some players install the bot). The game refuses a name
// that holds "/", "\", ":" or "..", and the mod would not be loaded.
Refusal checkGameFolder(GameFolder folder, std::string_view dir);

// Nothing when "set game" takes the game directory a launch gives it: `folder` when it is known,
// else both, since either may be the one.
Refusal checkGameFolders(const Directories& directories, std::optional<GameFolder> folder);

// One game directory field as "&Set Directory" takes it, against the Quake II directory field as
// typed: the directory's name relative to it, or why it is refused.
Result<std::string> gameDirectoryField(GameFolder folder, std::string_view typed,
                                       std::string_view quake2Field, const PathStyle& style);

// The directories dialog's fields, in their order on the dialog.
enum class DirectoryField { Quake2, Gladiator, Tourney };

struct FieldRefusal {
    DirectoryField field;
    std::string message;
};

// What the directories dialog's OK refuses, the first field first: fields that can never work
// whatever the disk holds (an empty Quake II directory, a game directory "set game" would not
// take). What the disk holds is only marked: a folder may be made later.
std::optional<FieldRefusal> refusedDirectoryField(const EnteredDirectories& typed,
                                                  const PathStyle& style);

// The fields after the Quake II directory was chosen anew: a game directory typed inside the old
// one moves with it; any other stays as typed.
EnteredDirectories withQuake2Dir(const EnteredDirectories& fields, std::string newQuake2Dir,
                                 const PathStyle& style);

// Where the file dialogs of the map and skin choices open.
std::string mapDialogDirectory(std::string_view quake2Dir, const PathStyle& style);
std::string skinDialogDirectory(std::string_view quake2Dir, const PathStyle& style);

// A chosen map file to the map name the game loads: the path below the nearest folder named
// "maps" (joined by "/"), else the file's base name, without a final ".bsp" in any letter case.
std::string mapNameFromPath(std::string_view path, const PathStyle& style);

} // namespace vexo
