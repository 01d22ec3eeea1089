// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_checks.h"

#include "console_text.h"
#include "game_command.h"

namespace vexo {
namespace {

FieldMark quake2Mark(const DirectoryFieldFacts& f) {
    if (!f.quake2IsFolder)
        return {false, "There is no such folder."};
    if (!f.hasPak0)
        return {false, "Not a Quake II directory: there is no baseq2/pak0.pak in it."};
    return {true, "A Quake II directory: it holds baseq2/pak0.pak."};
}

FieldMark gladiatorMark(const DirectoryFieldFacts& f) {
    if (!f.gladiatorIsFolder)
        return {false, "There is no such folder."};
    if (f.gladiatorModule.empty())
        return {false, "No game module in it (gamex86.dll, gamei386.so or game*.so): the "
                       "Gladiator bot is not installed there."};
    return {true, "The Gladiator bot: it holds " + shownValue(f.gladiatorModule) + "."};
}

FieldMark tourneyMark(const DirectoryFieldFacts& f) {
    if (!f.tourneyExists)
        return {false, "There is no such folder: the tourney mod is not installed there."};
    if (!f.tourneyIsFolder)
        return {false, "This is a file, not a folder."};
    return {true, "A folder."};
}

FieldMark commandMark(const DirectoryFieldFacts& f) {
    // What the empty command's rule looks for in the Quake II directory means nothing without it.
    if (!f.command && !f.quake2IsFolder)
        return {false, "Nothing to start: the Quake II directory above is not a folder. Give the "
                       "folder Quake II is installed in first: the game runs there."};
    if (!f.command)
        return {false, f.commandRefusal};
    const std::string program = shownValue(f.command->program);
    if (!f.commandProgramExists)
        return {false, "The program " + program + " does not exist."};
    if (!f.commandProgramRuns)
        return {false, "The file " + program + " is not a program that can be run."};
    return {true, "Starts the game as: " + shownCommand(*f.command)};
}

} // namespace

DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts) {
    return {quake2Mark(facts), gladiatorMark(facts), tourneyMark(facts), commandMark(facts)};
}

DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts,
                                        const EnteredDirectories& typed, const PathStyle& style,
                                        std::string_view home) {
    DirectoryFieldMarks marks = markDirectoryFields(facts);
    const EnteredDirectories meant = withHomeFolder(typed, home, style);
    if (const Refusal empty = checkQuake2Field(meant.quake2Dir))
        marks.quake2 = {false, *empty};
    const auto markFolder = [&](FieldMark& mark, GameFolder folder, const std::string& field) {
        const auto dir = gameDirectoryField(folder, field, meant.quake2Dir, style);
        if (const Refusal refusal = dir ? checkGameFolder(folder, *dir) : dir.message())
            mark = {false, *refusal};
    };
    markFolder(marks.gladiator, GameFolder::Gladiator, meant.gladiatorDir);
    markFolder(marks.tourney, GameFolder::Tourney, meant.tourneyDir);
    const auto sayWhere = [](FieldMark& mark, const std::string& field, const std::string& folder) {
        if (field != folder)
            mark.reason = shownValue(field) + " is " + shownValue(folder) + ". " + mark.reason;
    };
    sayWhere(marks.quake2, typed.quake2Dir, meant.quake2Dir);
    sayWhere(marks.gladiator, typed.gladiatorDir, meant.gladiatorDir);
    sayWhere(marks.tourney, typed.tourneyDir, meant.tourneyDir);
    return marks;
}

PreLaunchCheck checkBeforeLaunch(const LaunchFacts& facts, std::string_view quake2Dir,
                                 bool underWine, const PathStyle& style) {
    PreLaunchCheck check;
    const std::string baseq2Dir = pathInside(quake2Dir, "baseq2", style);
    if (!facts.baseq2Exists)
        check.refusal = "There is no folder " + shownValue(baseq2Dir) +
                        " for vexo.cfg: choose the Quake II directory that holds baseq2.";
    else if (!facts.baseq2Writable)
        check.refusal = "Vexo cannot write vexo.cfg into " + shownValue(baseq2Dir) +
                        ": the folder is not writable for you (an install from a package belongs "
                        "to root). Copy the game into a folder of your own, e.g. ~/quake2, and "
                        "choose that folder as the Quake II directory.";
    if (!underWine) {
        for (const auto& earlier : facts.earlierConfigs) {
            const std::string file = shownValue(earlier);
            check.warnings.push_back(
                "The game will read " + file + ", not the vexo.cfg Vexo writes into " +
                shownValue(baseq2Dir) +
                ": Yamagi Quake II searches its per-user game directory first. Delete or "
                "rename " +
                file + " to play the match you set up.");
        }
    }
    return check;
}

} // namespace vexo
