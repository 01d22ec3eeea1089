// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_check_facts.h"

#include "folder_listing.h"
#include "game_command_facts.h"
#include "install_marks.h"
#include "path_tests.h"
#include "system_text.h"

#include <filesystem>

namespace vexo {
namespace {

// A game directory field: absolute as typed, else inside the Quake II directory.
std::string gameDirectory(const std::string& quake2Dir, const std::string& typed) {
    return stdPath(typed).is_absolute() ? typed : inside(quake2Dir, typed);
}

// The exact baseq2/pak0.pak is tried first with one stat; only when it is absent is the folder
// listed and classified, without the Wine flag, so any layout classifyInstall accepts also counts.
bool holdsPak0(const std::string& quake2Dir) {
    if (isFile(inside(quake2Dir, "baseq2/pak0.pak")))
        return true;
    const auto listing = listCandidate(quake2Dir);
    return classifyInstall(listing, false, nativePaths()).has_value();
}

} // namespace

DirectoryFieldFacts gatherDirectoryFieldFacts(const EnteredDirectories& typed,
                                              const std::string& commandSetting) {
    DirectoryFieldFacts f;
    f.quake2IsFolder = isFolder(typed.quake2Dir);
    // Only a folder is looked into for pak0, so a missing directory costs no listing.
    f.hasPak0 = f.quake2IsFolder && holdsPak0(typed.quake2Dir);

    const std::string gladiator = gameDirectory(typed.quake2Dir, typed.gladiatorDir);
    // An empty field counts as no folder, whatever path it would resolve to.
    f.gladiatorIsFolder = !typed.gladiatorDir.empty() && isFolder(gladiator);
    if (f.gladiatorIsFolder) {
        // The first plain file that isGameModule accepts, in listFolder's order, is kept;
        // subfolders are passed over.
        for (const auto& e : listFolder(gladiator)) {
            if (!e.directory && isGameModule(e.name)) {
                f.gladiatorModule = e.name;
                break;
            }
        }
    }
    const std::string tourney = gameDirectory(typed.quake2Dir, typed.tourneyDir);
    // Existence and being a folder are kept apart, so a file standing where the tourney folder
    // should be can be told from nothing at all.
    f.tourneyExists = !typed.tourneyDir.empty() && exists(tourney);
    f.tourneyIsFolder = f.tourneyExists && isFolder(tourney);

    const auto request =
        gameLaunchRequest(commandSetting, typed.quake2Dir, findGamePrograms(typed.quake2Dir),
                          findOnPath, nativePaths());
    // A refused command leaves the command fields at their defaults and keeps only the refusal's
    // message.
    if (!request) {
        f.commandRefusal = request.message();
        return f;
    }
    f.command = *request;
    // Two separate facts: something is at the program path at all, and it is a program that can be
    // run.
    f.commandProgramExists = exists(request->program);
    f.commandProgramRuns = isProgram(request->program);
    return f;
}

LaunchFacts gatherLaunchFacts(const std::string& quake2Dir, const UserFolders& folders) {
    LaunchFacts facts;
    facts.programs = findGamePrograms(quake2Dir);
    const std::string baseq2Dir = inside(quake2Dir, "baseq2");
    facts.baseq2Exists = isFolder(baseq2Dir);
    facts.baseq2Writable = facts.baseq2Exists && folderWritable(baseq2Dir);
#ifndef _WIN32
    // Off Windows only, the two per-user config paths are checked in this order, and the existing
    // ones are kept in it.
    for (const auto& candidate :
         {folders.home + "/.yq2/baseq2/vexo.cfg", folders.dataHome + "/YamagiQ2/baseq2/vexo.cfg"}) {
        if (isFile(candidate))
            facts.earlierConfigs.push_back(candidate);
    }
#else
    (void)folders;
#endif
    return facts;
}

} // namespace vexo
