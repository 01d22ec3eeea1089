// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "install_checks.h"
#include "install_ranking.h"
#include "launch.h"
#include "map_list.h"
#include "result.h"

#include <string>
#include <vector>

namespace vexo {

// What the wizard needs of the machine. The program puts the real disk and processes behind it;
// tests put a fake in its place.
class Machine {
public:
    virtual ~Machine() = default;

    // The launch.
    // Whether the Gladiator bot finds the map's navigation file where it looks: NAME.aas, then
    // maps/NAME.aas, in the Gladiator directory, then in baseq2, loose or in their paks.
    virtual bool botNavigationFound(const Directories& directories, const std::string& mapName) = 0;
    // Whether the game finds the map: maps/NAME.bsp in the Gladiator directory, then in baseq2,
    // loose or in their paks.
    virtual bool mapFound(const Directories& directories, const std::string& mapName) = 0;
    // What the disk shows a launch into the directories: the game's programs in the Quake II
    // directory, whether vexo.cfg can be written into its baseq2, which per-user vexo.cfg the game
    // would read first, and the game libraries of the Gladiator directory.
    virtual LaunchFacts launchFacts(const Directories& directories) = 0;
    // A bare program name (`wine`) as the shell finds it on the PATH; "" when it is not there.
    virtual std::string findOnPath(const std::string& program) = 0;
    // All files or none, into the Quake II directory `quake2Dir`, out of which no file may lead
    // through a link: a failure names the path and the system's reason, and leaves every target
    // as it was. `notes` receives what the user is told while the launch goes on.
    virtual Failure writeFiles(const std::vector<FileToWrite>& files, const std::string& quake2Dir,
                               std::vector<std::string>& notes) = 0;
    // Starts the game and watches it a moment, or to its end with `waitForEnd`: a failure names
    // the program and the reason, or says how the game ended and what it said last.
    virtual Failure start(const LaunchRequest& request, bool waitForEnd) = 0;

    // The directories dialog.
    // What the typed fields hold, for their marks; cheap enough for every keystroke.
    virtual DirectoryFieldFacts directoryFacts(const EnteredDirectories& typed,
                                               const std::string& gameCommand) = 0;
    // Every map the game can load for the match, sorted by name; `notes` tells what was skipped.
    virtual std::vector<FoundMap> findMaps(const Directories& directories,
                                           std::vector<std::string>& notes) = 0;
    // The Quake II installs of this machine, best first, the remembered one among them; `notes`
    // tells where the search stopped short.
    virtual std::vector<FoundInstall> findInstalls(const std::string& remembered,
                                                   std::vector<std::string>& notes) = 0;
    // Keeps the confirmed fields and game command for the next start.
    virtual Failure remember(const EnteredDirectories& confirmed,
                             const std::string& gameCommand) = 0;
};

} // namespace vexo
