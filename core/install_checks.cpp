// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_checks.h"

#include "console_text.h"
#include "game_command.h"
#include "text.h"

#include <algorithm>

namespace vexo {
namespace {

// The checks run in order and stop at the first that fails, so the tooltip gives one reason: a
// path that is not a folder is never also reported as lacking pak0.pak.
FieldMark quake2Mark(const DirectoryFieldFacts& f) {
    if (!f.quake2IsFolder)
        return {false, "There is no such folder."};
    if (!f.hasPak0)
        return {false, "Not a Quake II directory: there is no baseq2/pak0.pak in it."};
    return {true, "A Quake II directory: it holds baseq2/pak0.pak."};
}

// An empty gladiatorModule means the listing found no game module. The accepted reason names the
// module that was found, through shownValue.
FieldMark gladiatorMark(const DirectoryFieldFacts& f) {
    if (!f.gladiatorIsFolder)
        return {false, "There is no such folder."};
    if (f.gladiatorModule.empty())
        return {false, "No game module in it (gamex86.dll, gamei386.so or game*.so): the "
                       "Gladiator bot is not installed there."};
    return {true, "The Gladiator bot: it holds " + shownValue(f.gladiatorModule) + "."};
}

// Existence is checked before kind, so a missing path and a file standing where the folder should
// be get different reasons.
FieldMark tourneyMark(const DirectoryFieldFacts& f) {
    if (!f.tourneyExists)
        return {false, "There is no such folder: the tourney mod is not installed there."};
    if (!f.tourneyIsFolder)
        return {false, "This is a file, not a folder."};
    return {true, "A folder."};
}

FieldMark commandMark(const DirectoryFieldFacts& f, const PathStyle& style) {
    // What the empty command's rule looks for in the Quake II directory means nothing without it.
    if (!f.command && !f.quake2IsFolder)
        return {false, "Nothing to start: the Quake II directory above is not a folder. Give the "
                       "folder Quake II is installed in first: the game runs there."};
    // With no command to run and a Quake II folder present, the reason is the refusal the platform
    // recorded for the command.
    if (!f.command)
        return {false, f.commandRefusal};
    const std::string program = shownValue(f.command->program);
    // Existence is tested before runnability, so a missing program is not reported as a file that
    // cannot be run.
    if (!f.commandProgramExists)
        return {false, "The program " + program + " does not exist."};
    if (!f.commandProgramRuns)
        return {false, "The file " + program + " is not a program that can be run."};
    return {true, "Starts the game as: " + shownCommand(*f.command, style)};
}

} // namespace

// Each mark depends only on its own facts. A field is ok only when every test in its mark passed.
DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts, const PathStyle& style) {
    return {quake2Mark(facts), gladiatorMark(facts), tourneyMark(facts), commandMark(facts, style)};
}

DirectoryFieldMarks markDirectoryFields(const DirectoryFieldFacts& facts,
                                        const EnteredDirectories& typed, const PathStyle& style,
                                        std::string_view home) {
    // Starts from the marks the disk facts give. The checks on the text below can only replace a
    // mark with a refusal, never turn a refusal into ok.
    DirectoryFieldMarks marks = markDirectoryFields(facts, style);
    // The rules run on the fields with "~" taken in `home`. The typed text is used only by
    // sayWhere, to tell the user which folder was meant.
    const EnteredDirectories meant = withHomeFolder(typed, home, style);
    // A Refusal that holds a value means refused. An empty Quake II field then overrides whatever
    // the facts said of it.
    if (const Refusal empty = checkQuake2Field(meant.quake2Dir))
        marks.quake2 = {false, *empty};
    // If gameDirectoryField cannot resolve the field against the Quake II directory, its message
    // is the refusal. Otherwise checkGameFolder decides. A field both accept keeps the mark the
    // facts gave.
    const auto markFolder = [&](FieldMark& mark, GameFolder folder, const std::string& field) {
        const auto dir = gameDirectoryField(folder, field, meant.quake2Dir, style);
        if (const Refusal refusal = dir ? checkGameFolder(folder, *dir) : dir.message())
            mark = {false, *refusal};
    };
    markFolder(marks.gladiator, GameFolder::Gladiator, meant.gladiatorDir);
    markFolder(marks.tourney, GameFolder::Tourney, meant.tourneyDir);
    // Adds a prefix only when taking "~" in `home` changed the text. The prefix names the typed
    // value and the folder it stands for, ahead of the existing reason.
    const auto sayWhere = [](FieldMark& mark, const std::string& field, const std::string& folder) {
        if (field != folder)
            mark.reason = shownValue(field) + " is " + shownValue(folder) + ". " + mark.reason;
    };
    // Runs after every override, so the prefix leads whichever reason won. The command field gets
    // no prefix.
    sayWhere(marks.quake2, typed.quake2Dir, meant.quake2Dir);
    sayWhere(marks.gladiator, typed.gladiatorDir, meant.gladiatorDir);
    sayWhere(marks.tourney, typed.tourneyDir, meant.tourneyDir);
    return marks;
}

PreLaunchCheck checkBeforeLaunch(const LaunchFacts& facts, std::string_view quake2Dir,
                                 bool underWine, const PathStyle& style) {
    PreLaunchCheck check;
    const std::string baseq2Dir = pathInside(quake2Dir, "baseq2", style);
    // Only one refusal is set: a missing baseq2 is reported ahead of one that cannot be written.
    if (!facts.baseq2Exists)
        check.refusal = "There is no folder " + shownValue(baseq2Dir) +
                        " for vexo.cfg: choose the Quake II directory that holds baseq2.";
    else if (!facts.baseq2Writable)
        check.refusal = "Vexo cannot write vexo.cfg into " + shownValue(baseq2Dir) +
                        ": the folder is not writable for you (an install from a package belongs "
                        "to root). Copy the game into a folder of your own, e.g. ~/quake2, and "
                        "choose that folder as the Quake II directory.";
    // Warnings are gathered whether or not the launch was refused. Under wine none are added.
    if (!underWine) {
        // One warning for each earlier config, in the order the facts list them.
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

// A request that failed gives Unknown. On Windows the build is always Windows; elsewhere it is
// Windows only when the request runs under wine.
GameBuild gameBuildOf(const Result<LaunchRequest>& request, const PathStyle& style) {
    if (!request)
        return GameBuild::Unknown;
    return style.windows || runsUnderWine(*request, style) ? GameBuild::Windows : GameBuild::Native;
}

std::optional<std::string> gameLibraryWarning(const LaunchFacts& facts,
                                              const Directories& directories, GameBuild game,
                                              const PathStyle& style) {
    // Returns before any disk fact is read.
    if (directories.gladiatorDir.empty())
        return std::nullopt;
    const std::string folder =
        "\"" + shownValue(pathInside(directories.quake2Dir, directories.gladiatorDir, style)) +
        "\"";
    const std::string noBots = " Without the Gladiator bot's game library the game loads baseq2's "
                               "own, which knows no bots: the match will run without them.";
    // A missing folder is warned about without looking for libraries.
    if (!facts.gladiatorIsFolder)
        return "WARNING: there is no Gladiator directory " + folder + "." + noBots;
    // The Windows test is an exact name in any letter case. The native test is case-sensitive:
    // "Game.so" is not counted for a native game.
    const auto windows = [](const std::string& f) {
        return text::equalsIgnoringCase(f, "gamex86.dll");
    };
    const auto native = [](const std::string& f) {
        return f.starts_with("game") && f.ends_with(".so");
    };
    const auto& found = facts.gladiatorLibraries;
    // For example, found = {"gamei386.so"}: a Windows game finds no match and gets a warning, a
    // native game matches and gets none, and an Unknown game accepts any listed file.
    const bool loaded =
        game == GameBuild::Windows  ? std::any_of(found.begin(), found.end(), windows)
        : game == GameBuild::Native ? std::any_of(found.begin(), found.end(), native)
                                    : !found.empty();
    if (loaded)
        return std::nullopt;
    // The library the warning says is missing, worded for the build.
    const char* library =
        game == GameBuild::Windows  ? "gamex86.dll, the game library the Windows game loads"
        : game == GameBuild::Native ? "game library a native game loads (game.so, gamei386.so, "
                                      "gamex86_64.so)"
                                    : "game library (gamex86.dll, game.so, gamei386.so)";
    return "WARNING: the Gladiator directory " + folder + " holds no " + library + "." + noBots;
}

} // namespace vexo
