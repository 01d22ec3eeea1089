// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include "file_writer.h"
#include "game_command_facts.h"
#include "game_launcher.h"
#include "install_check_facts.h"
#include "install_finder.h"
#include "map_scan.h"
#include "settings_file.h"
#include "system_text.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace vexo {
// Each call to start copies watchGameFor_ into its GameWatch, so the value given here applies to
// every launch made through this object.
SystemPlatform::SystemPlatform(std::string settingsFile, UserFolders folders,
                               std::chrono::milliseconds watchGameFor)
    : settingsFile_(std::move(settingsFile)), folders_(std::move(folders)),
      watchGameFor_(watchGameFor) {}

bool SystemPlatform::botNavigationFound(const Directories& directories,
                                        const std::string& mapName) {
    // The notes gathered while building the search path are thrown away; only whether a navigation
    // file turns up is returned.
    std::vector<FileNote> notes;
    const MapTree tree{directories.quake2Dir, directories.gladiatorDir};
    return findNavigation(navigationSearchPath(tree, mapName, notes), mapName).has_value();
}

bool SystemPlatform::mapFound(const Directories& directories, const std::string& mapName) {
    std::vector<FileNote> notes;
    const MapTree tree{directories.quake2Dir, directories.gladiatorDir};
    // The search path is built from the single file name mapFile gives for mapName, and findMap
    // then looks along it.
    return findMap(lookupSearchPath(tree, {mapFile(mapName)}, notes), mapName).has_value();
}

std::vector<FoundMap> SystemPlatform::findMaps(const Directories& directories,
                                               std::vector<std::string>& notes) {
    // Each scan note is formatted and appended, so whatever the caller's notes already held stays
    // in front of them.
    const auto scan = scanMapsNow({directories.quake2Dir, directories.gladiatorDir});
    for (const auto& note : scan.summary.notes)
        notes.push_back(formatNote(note));
    return scan.maps;
}

LaunchFacts SystemPlatform::launchFacts(const Directories& directories) {
    return gatherLaunchFacts(directories, folders_);
}

std::string SystemPlatform::findOnPath(const std::string& program) {
    return vexo::findOnPath(program);
}

// The journal of a launch in the same folder of the user's as the game's log.
Failure SystemPlatform::writeFiles(const std::vector<FileToWrite>& files,
                                   const std::string& quake2Dir, std::vector<std::string>& notes) {
    FileWriterSetup setup;
    setup.tree = quake2Dir;
    // The empty test matters: without it a missing state home would give "" + "/vexo", a folder at
    // the filesystem root.
    if (!folders_.stateHome.empty())
        setup.stateDirectory = folders_.stateHome + "/vexo";
    setup.notes = &notes;
    return writeFilesAtomically(files, setup);
}

Failure SystemPlatform::start(const LaunchRequest& request, bool waitForEnd) {
    GameWatch watch;
    watch.logFile = gameLogFilePath(folders_);
    watch.watchFor = watchGameFor_;
    watch.waitForEnd = waitForEnd;
    const auto run = startGame(request, watch);
    // There are two kinds of failure. If the game could not be started, run carries the failure.
    // If it started but run reports failed(), the message is built from its end and its log file.
    // An empty Failure means success.
    if (!run)
        return run.failure();
    if (run->failed())
        return gameEndedMessage(request, run->end, run->logFile, nativePaths());
    return std::nullopt;
}

DirectoryFieldFacts SystemPlatform::directoryFacts(const EnteredDirectories& typed,
                                                   const std::string& gameCommand) {
    return gatherDirectoryFieldFacts(typed, gameCommand);
}

std::vector<FoundInstall> SystemPlatform::findInstalls(const std::string& remembered,
                                                       std::vector<std::string>& notes) {
    std::vector<std::string> places;
    // An empty remembered place is skipped rather than searched as a path.
    if (!remembered.empty())
        places.push_back(remembered);
    SearchCounts counts;
    auto found =
        vexo::findInstalls(searchPlacesOfThisMachine(places), !findOnPath("wine").empty(), &counts);
    // Only a stopped search is reported as a note; the other counts in counts are not used here.
    if (counts.stopped)
        notes.push_back(searchStoppedNote());
    return found;
}

Failure SystemPlatform::remember(const EnteredDirectories& confirmed,
                                 const std::string& gameCommand) {
    return rememberDirectories(settingsFile_, confirmed, gameCommand);
}

std::string settingsFilePath() {
#ifdef _WIN32
    const std::string folder = "\\Vexo\\";
#else
    const std::string folder = "/vexo/";
#endif
    // The folder separator follows the platform. For example, a configHome of "/home/a/.config"
    // gives "/home/a/.config/vexo/" followed by kSettingsFile.
    return userFoldersOfThisMachine().configHome + folder + std::string(kSettingsFile);
}

std::string homeDirectory() {
    return userFoldersOfThisMachine().home;
}

std::string workingDirectory() {
    // With an error_code, a failing current_path returns an empty path, so the result is an empty
    // string instead of an exception.
    std::error_code ec;
    return pathName(std::filesystem::current_path(ec));
}

} // namespace vexo
