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
// that directory, so its path must not depend on where the program runs. A leading "~" in any
// field is the `home` folder (withHomeFolder).
Result<Directories> normaliseDirectories(const EnteredDirectories& entered, const PathStyle& style,
                                         std::string_view workingDirectory = {},
                                         std::string_view home = {});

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

// The rest of a game directory field inside the Quake II directory field ("gladiator/" for
// "/q2/gladiator/" in "/q2"); nothing for a field elsewhere, or when the Quake II field is empty or
// only the top of a disk, which holds every absolute path.
std::optional<std::string> partInsideQuake2Field(std::string_view quake2Field,
                                                 std::string_view field, const PathStyle& style);
// A game directory field that names `part` inside the Quake II directory field.
std::string inQuake2Field(std::string_view quake2Field, std::string_view part,
                          const PathStyle& style);

// A game directory field once the Quake II directory field has changed from `oldQuake2Field` to
// `newQuake2Field`: a field that names a folder inside the old one names the same folder inside the
// new one; any other stays as typed. Applied at each keystroke, the field follows the typing.
std::string followQuake2Field(std::string_view oldQuake2Field, std::string_view newQuake2Field,
                              std::string_view field, const PathStyle& style);

// A folder field as the user means it: a leading "~" alone or before a separator stands for the
// home folder `home`, as in a shell; any other text, or any text when `home` is empty, is taken as
// typed ("~ann" names no one's home here).
std::string withHomeFolder(std::string_view field, std::string_view home, const PathStyle& style);
EnteredDirectories withHomeFolder(const EnteredDirectories& fields, std::string_view home,
                                  const PathStyle& style);

// Where the file dialogs of the map and skin choices open.
std::string mapDialogDirectory(std::string_view quake2Dir, const PathStyle& style);
std::string skinDialogDirectory(std::string_view quake2Dir, const PathStyle& style);

// A chosen map file to the map name the game loads: the path below the nearest folder named
// "maps" (joined by "/"), else the file's base name, without a final ".bsp" in any letter case.
std::string mapNameFromPath(std::string_view path, const PathStyle& style);

} // namespace vexo
