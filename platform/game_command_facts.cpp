// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_command_facts.h"

#include "folder_listing.h"
#include "install_marks.h"
#include "text.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;

// Paths go to the system as the bytes they are: a folder whose name is not valid UTF-8 would not
// survive a trip through QString.
[[maybe_unused]] std::string encode(const QString& s) {
    return QFile::encodeName(s).toStdString();
}

std::string inside(const std::string& dir, const std::string& name) {
    return (fs::path(dir) / name).string();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(fs::path(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(fs::path(path), ec);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

bool isProgram(const std::string& path) {
#ifdef _WIN32
    return isFile(path);
#else
    return isFile(path) && ::access(path.c_str(), X_OK) == 0;
#endif
}

// A game directory field: absolute as typed, else inside the Quake II directory.
std::string gameDirectory(const std::string& quake2Dir, const std::string& typed) {
    return fs::path(typed).is_absolute() ? typed : inside(quake2Dir, typed);
}

bool holdsPak0(const std::string& quake2Dir) {
    if (isFile(inside(quake2Dir, "baseq2/pak0.pak")))
        return true;
    const auto listing = listCandidate(quake2Dir);
    return classifyInstall(listing, false, nativePaths()).has_value();
}

} // namespace

std::string findOnPath(const std::string& name) {
#ifndef _WIN32
    // Only absolute folders of the PATH: a relative one would name another folder once the game
    // starts in the Quake II directory.
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + name;
        if (isProgram(candidate))
            return candidate;
    }
    return {};
#else
    return encode(QStandardPaths::findExecutable(QFile::decodeName(name.c_str())));
#endif
}

GameCommandFacts gatherGameCommandFacts(const std::string& quake2Dir,
                                        const std::vector<std::string>& settingWords) {
    GameCommandFacts facts;
    const PathStyle style = nativePaths();
    if (!settingWords.empty()) {
        if (isBareProgramName(settingWords.front(), style))
            facts.commandOnPath = findOnPath(settingWords.front());
        return facts;
    }
    const std::string native = inside(quake2Dir, "quake2");
    facts.nativeProgram = !style.windows && isProgram(native);
    facts.nativeCannotRun = !style.windows && !facts.nativeProgram && isFile(native);
    if (facts.nativeProgram || style.windows)
        return facts;
    for (const auto& e : listFolder(quake2Dir)) {
        if (!e.directory && text::equalsIgnoringCase(e.name, "quake2.exe")) {
            facts.windowsProgram = e.name;
            break;
        }
    }
    if (!facts.windowsProgram.empty())
        facts.wine = findOnPath("wine");
    return facts;
}

Result<LaunchRequest> gameLaunchRequest(const std::string& quake2Dir,
                                        const std::string& commandSetting) {
    const auto words = splitGameCommand(commandSetting);
    if (!words)
        return Result<LaunchRequest>::refused(words.message());
    return resolveGameCommand(*words, quake2Dir, gatherGameCommandFacts(quake2Dir, *words),
                              nativePaths());
}

DirectoryFieldFacts gatherDirectoryFieldFacts(const EnteredDirectories& typed,
                                              const std::string& commandSetting) {
    DirectoryFieldFacts f;
    f.quake2IsFolder = isFolder(typed.quake2Dir);
    f.hasPak0 = f.quake2IsFolder && holdsPak0(typed.quake2Dir);

    const std::string gladiator = gameDirectory(typed.quake2Dir, typed.gladiatorDir);
    f.gladiatorIsFolder = !typed.gladiatorDir.empty() && isFolder(gladiator);
    if (f.gladiatorIsFolder) {
        for (const auto& e : listFolder(gladiator)) {
            if (!e.directory && isGameModule(e.name)) {
                f.gladiatorModule = e.name;
                break;
            }
        }
    }
    const std::string tourney = gameDirectory(typed.quake2Dir, typed.tourneyDir);
    f.tourneyExists = !typed.tourneyDir.empty() && exists(tourney);
    f.tourneyIsFolder = f.tourneyExists && isFolder(tourney);

    const auto request = gameLaunchRequest(typed.quake2Dir, commandSetting);
    if (!request) {
        f.commandRefusal = request.message();
        return f;
    }
    f.command = *request;
    f.commandProgramExists = exists(request->program);
    f.commandProgramRuns = isProgram(request->program);
    return f;
}

PreLaunchFacts gatherPreLaunchFacts(const std::string& quake2Dir, const LaunchRequest& request,
                                    const UserFolders& folders) {
    PreLaunchFacts facts;
    facts.baseq2Dir = inside(quake2Dir, "baseq2");
    facts.baseq2Exists = isFolder(facts.baseq2Dir);
    facts.baseq2Writable = facts.baseq2Exists && folderWritable(facts.baseq2Dir);
    facts.underWine = runsUnderWine(request, nativePaths());
#ifndef _WIN32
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
