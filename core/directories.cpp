// SPDX-License-Identifier: GPL-3.0-or-later
#include "directories.h"

#include "console_text.h"
#include "text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vexo {
namespace {

// File names compare without letter case on Windows only.
bool sameName(std::string_view a, std::string_view b, const PathStyle& style) {
    // Only the style decides: a Windows style compares "Maps" and "maps" as equal, any other style
    // does not.
    return style.windows ? text::equalsIgnoringCase(a, b) : a == b;
}

bool startsWith(std::string_view path, std::string_view prefix, const PathStyle& style) {
    // Separators are compared as plain characters here, so "C:/q2/" is not a prefix of "C:\q2\x".
    return path.size() >= prefix.size() && sameName(path.substr(0, prefix.size()), prefix, style);
}

std::string_view fieldName(GameFolder folder) {
    return folder == GameFolder::Gladiator ? "The Gladiator directory" : "The tourney directory";
}

// The same, where a folder field may end with either separator of the style.
std::string withFolderSeparator(std::string_view dir, const PathStyle& style) {
    // Unlike withSeparator, a trailing separator of either kind counts; an empty folder becomes a
    // lone separator.
    std::string out(dir);
    if (out.empty() || !style.isSeparator(out.back()))
        out += style.separator;
    return out;
}

std::string withSeparator(std::string_view dir, const PathStyle& style) {
    std::string out(dir);
    // Only style.separator counts as an ending, so a folder that ends with the other separator
    // gets style.separator added after it.
    if (out.empty() || out.back() != style.separator)
        out += style.separator;
    return out;
}

// `typedQuake2Dir` is the Quake II directory as typed, with its separator: a game directory typed
// below a relative Quake II directory is inside it too.
Result<std::string> gameDirectory(std::string_view field, std::string_view typed,
                                  std::string_view quake2Dir, std::string_view typedQuake2Dir,
                                  const PathStyle& style) {
    std::string dir;
    // Tried in turn: below the absolute Quake II directory, below it as typed, or relative and so
    // taken as a name inside it. With quake2Dir "/games/q2/", "/games/q2/gladiator/" becomes
    // "gladiator/" and then "gladiator".
    if (startsWith(typed, quake2Dir, style))
        dir = typed.substr(quake2Dir.size());
    else if (startsWith(typed, typedQuake2Dir, style))
        dir = typed.substr(typedQuake2Dir.size());
    else if (!isAbsolute(typed, style))
        dir = typed;
    else
        return Result<std::string>::refused(std::string(field) + " " + quotedValue(typed) +
                                            " is not inside the Quake II directory " +
                                            quotedValue(quake2Dir) +
                                            ". Give a folder inside it, or its name alone.");
    // Only one trailing separator is dropped.
    if (!dir.empty() && dir.back() == style.separator)
        dir.pop_back();
    // The result is spliced unquoted into a console line, so it must be one console word of at
    // most kMaxGameDirectory bytes; an empty result passes here.
    if (auto refusal = checkConsoleWord(field, dir, kMaxGameDirectory))
        return Result<std::string>::refused(*refusal);
    return dir;
}

std::vector<std::string_view> splitPath(std::string_view path, const PathStyle& style) {
    // Either separator splits, and empty parts are kept: "a//b/" gives "a", "", "b", "". Even an
    // empty path yields one part, so callers may take parts.size() - 1.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || style.isSeparator(path[i])) {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

EnteredDirectories initialEnteredDirectories(std::string_view defaultQuake2Dir,
                                             const PathStyle& style) {
    const std::string q2(defaultQuake2Dir);
    // The default folder names are appended straight after defaultQuake2Dir, each followed by the
    // style's separator.
    return {q2, q2 + std::string(kDefaultGladiatorDir) + style.separator,
            q2 + std::string(kDefaultTourneyDir) + style.separator};
}

Result<Directories> normaliseDirectories(const EnteredDirectories& typedFields,
                                         const PathStyle& style, std::string_view workingDirectory,
                                         std::string_view home) {
    // Order matters: "~" is expanded first, then the Quake II folder gets its separator, then a
    // relative one is placed under the working directory, and only then are the game folders
    // judged against it.
    const EnteredDirectories entered = withHomeFolder(typedFields, home, style);
    const std::string typed = withSeparator(entered.quake2Dir, style);
    Directories d;
    d.quake2Dir = typed;
    // With the working directory "/home/ann" and the field "q2", the Quake II directory becomes
    // "/home/ann/q2/". An empty working directory or field leaves it as typed.
    if (!workingDirectory.empty() && !entered.quake2Dir.empty() && !isAbsolute(typed, style)) {
        d.quake2Dir = workingDirectory;
        // workingDirectory is non-empty here, so back() has a character to read.
        if (!style.isSeparator(d.quake2Dir.back()))
            d.quake2Dir += style.separator;
        d.quake2Dir += typed;
    }
    auto gladiator = gameDirectory(fieldName(GameFolder::Gladiator), entered.gladiatorDir,
                                   d.quake2Dir, typed, style);
    // Gladiator is judged before tourney, and only the first refusal is returned.
    if (!gladiator)
        return gladiator.problem();
    auto tourney = gameDirectory(fieldName(GameFolder::Tourney), entered.tourneyDir, d.quake2Dir,
                                 typed, style);
    if (!tourney)
        return tourney.problem();
    d.gladiatorDir = std::move(gladiator.value());
    d.tourneyDir = std::move(tourney.value());
    return d;
}

Refusal checkQuake2Field(std::string_view typed) {
    // Only emptiness is refused here; whether the folder exists is not looked at.
    if (!typed.empty())
        return std::nullopt;
    return "The Quake II directory is empty: give the folder Quake II is installed in, the one "
           "that holds baseq2.";
}

Refusal checkGameFolder(GameFolder folder, std::string_view dir) {
    const bool gladiator = folder == GameFolder::Gladiator;
    const std::string field(fieldName(folder));
    // An empty Gladiator field passes (an empty Refusal) while an empty tourney field is refused.
    if (dir.empty())
        return gladiator ? Refusal{}
                         : field + " is empty: give the tourney mod's folder inside the Quake II "
                                   "directory.";
    // The test is the same for every style: ".", any "..", "/", "\" or ":" refuses, so even
    // "my..mod" is refused.
    if (dir != "." && dir.find("..") == std::string_view::npos &&
        dir.find_first_of("/\\:") == std::string_view::npos)
        return std::nullopt;
    return field + " " + quotedValue(dir) +
           " is not one folder directly inside the Quake II directory: the game takes a single "
           "folder name there and would not load " +
           (gladiator ? "the Gladiator bot" : "the tourney mod") +
           ". Give the folder's name alone, such as " + (gladiator ? "gladiator" : "tourney") + ".";
}

Refusal checkGameFolders(const Directories& directories, std::optional<GameFolder> folder) {
    // With no folder named both are checked, Gladiator first; naming one checks only that one.
    if (folder != GameFolder::Tourney)
        if (auto refusal = checkGameFolder(GameFolder::Gladiator, directories.gladiatorDir))
            return refusal;
    if (folder != GameFolder::Gladiator)
        return checkGameFolder(GameFolder::Tourney, directories.tourneyDir);
    return std::nullopt;
}

Result<std::string> gameDirectoryField(GameFolder folder, std::string_view typed,
                                       std::string_view quake2Field, const PathStyle& style) {
    // No working directory is involved, so the typed and absolute forms of the Quake II directory
    // are the same string.
    const std::string quake2Dir = withSeparator(quake2Field, style);
    return gameDirectory(fieldName(folder), typed, quake2Dir, quake2Dir, style);
}

std::optional<FieldRefusal> refusedDirectoryField(const EnteredDirectories& typed,
                                                  const PathStyle& style) {
    // The typed fields are used without "~" expansion; the Quake II field is judged first, then
    // Gladiator, then tourney, and the first problem is returned with its field.
    if (Refusal empty = checkQuake2Field(typed.quake2Dir))
        return FieldRefusal{DirectoryField::Quake2, std::move(*empty)};
    const struct {
        DirectoryField field;
        GameFolder folder;
        const std::string& dir;
    } games[] = {{DirectoryField::Gladiator, GameFolder::Gladiator, typed.gladiatorDir},
                 {DirectoryField::Tourney, GameFolder::Tourney, typed.tourneyDir}};
    for (const auto& game : games) {
        const auto dir = gameDirectoryField(game.folder, game.dir, typed.quake2Dir, style);
        // When the directory cannot be resolved, its refusal message is taken; otherwise the
        // resolved name must still be a single folder.
        if (Refusal refusal = dir ? checkGameFolder(game.folder, *dir) : dir.message())
            return FieldRefusal{game.field, std::move(*refusal)};
    }
    return std::nullopt;
}

std::optional<std::string> partInsideQuake2Field(std::string_view quake2Field,
                                                 std::string_view field, const PathStyle& style) {
    std::string_view folder = quake2Field;
    while (!folder.empty() && style.isSeparator(folder.back()))
        folder.remove_suffix(1);
    // The top of a disk holds every absolute path: a field typed anew passes through it.
    if (folder.empty() || (style.windows && folder.size() == 2 && folder[1] == ':'))
        return std::nullopt;
    const std::string old = withFolderSeparator(folder, style);
    if (field.size() < old.size())
        return std::nullopt;
    // Either separator of the style stands for the other, as the game's folders take them.
    for (std::size_t i = 0; i < old.size(); ++i) {
        const bool bothSeparators = style.isSeparator(old[i]) && style.isSeparator(field[i]);
        if (!bothSeparators && !sameName(old.substr(i, 1), field.substr(i, 1), style))
            return std::nullopt;
    }
    // Whatever follows the old folder's separator is returned, possibly empty.
    return std::string(field.substr(old.size()));
}

std::string inQuake2Field(std::string_view quake2Field, std::string_view part,
                          const PathStyle& style) {
    return withFolderSeparator(quake2Field, style) + std::string(part);
}

std::string followQuake2Field(std::string_view oldQuake2Field, std::string_view newQuake2Field,
                              std::string_view field, const PathStyle& style) {
    const auto part = partInsideQuake2Field(oldQuake2Field, field, style);
    // With the old field "/games/q2", the new field "/opt/q2" and the field "/games/q2/tourney",
    // the result is "/opt/q2/tourney"; a field outside the old folder is kept as typed.
    return part ? inQuake2Field(newQuake2Field, *part, style) : std::string(field);
}

std::string withHomeFolder(std::string_view field, std::string_view home, const PathStyle& style) {
    // Only "~" alone or "~" followed by a separator is expanded; "~ann/q2", an empty home or an
    // empty field come back unchanged.
    if (home.empty() || field.empty() || field[0] != '~' ||
        (field.size() > 1 && !style.isSeparator(field[1])))
        return std::string(field);
    std::string resolved(home);
    // "/home/ann/" and "/home/ann" are the same folder; the root keeps its one separator.
    while (resolved.size() > 1 && style.isSeparator(resolved.back()))
        resolved.pop_back();
    // With the home "/home/ann/", "~/q2" gives "/home/ann/q2" and "~" alone gives "/home/ann".
    if (field.size() > 1 && !style.isSeparator(resolved.back()))
        resolved += style.separator;
    // Skipping two characters drops the "~" and its separator; for "~" alone, min keeps the start
    // within the field.
    return resolved + std::string(field.substr(std::min<std::size_t>(field.size(), 2)));
}

EnteredDirectories withHomeFolder(const EnteredDirectories& fields, std::string_view home,
                                  const PathStyle& style) {
    return {withHomeFolder(fields.quake2Dir, home, style),
            withHomeFolder(fields.gladiatorDir, home, style),
            withHomeFolder(fields.tourneyDir, home, style)};
}

std::string mapDialogDirectory(std::string_view quake2Dir, const PathStyle& style) {
    // The parts are joined straight onto quake2Dir, so it must already end with a separator, as
    // normaliseDirectories leaves it.
    return std::string(quake2Dir) + "baseq2" + style.separator + "maps";
}

std::string skinDialogDirectory(std::string_view quake2Dir, const PathStyle& style) {
    return std::string(quake2Dir) + "baseq2" + style.separator + "players";
}

std::string mapNameFromPath(std::string_view path, const PathStyle& style) {
    // "/q2/baseq2/maps/dm/arena.bsp" gives "dm/arena"; a path with no "maps" folder gives its base
    // name alone, without ".bsp".
    const auto parts = splitPath(path, style);
    std::size_t first = parts.size() - 1; // the base name alone
    // The search runs backwards from the part before the last, so the last "maps" folder wins and
    // a file itself named "maps" is never taken for it.
    for (std::size_t i = parts.size() - 1; i-- > 0;) {
        if (sameName(parts[i], "maps", style)) {
            first = i + 1;
            break;
        }
    }
    std::string name;
    for (std::size_t i = first; i < parts.size(); ++i) {
        // Parts are joined with "/" whatever the style, so a Windows path gives the same map name.
        if (i > first)
            name += '/';
        name += parts[i];
    }
    if (text::endsWith(name, ".bsp", true))
        name.resize(name.size() - 4);
    return name;
}

} // namespace vexo
