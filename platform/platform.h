// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "launch.h"
#include "machine.h"
#include "result.h"
#include "settings_text.h"
#include "user_folders.h"

#include <chrono>
#include <string>
#include <vector>

namespace vexo {

// The real disk and processes, the user's settings file and folders.
class SystemPlatform : public Machine {
public:
    SystemPlatform(std::string settingsFile, UserFolders folders,
                   std::chrono::milliseconds watchGameFor = std::chrono::seconds(3));

    bool botNavigationFound(const Directories& directories, const std::string& mapName) override;
    bool mapFound(const Directories& directories, const std::string& mapName) override;
    LaunchFacts launchFacts(const Directories& directories) override;
    std::string findOnPath(const std::string& program) override;
    Failure writeFiles(const std::vector<FileToWrite>& files, const std::string& quake2Dir,
                       std::vector<std::string>& notes) override;
    Failure start(const LaunchRequest& request, bool waitForEnd) override;
    DirectoryFieldFacts directoryFacts(const EnteredDirectories& typed,
                                       const std::string& gameCommand) override;
    std::vector<FoundMap> findMaps(const Directories& directories,
                                   std::vector<std::string>& notes) override;
    std::vector<FoundInstall> findInstalls(const std::string& remembered,
                                           std::vector<std::string>& notes) override;
    Failure remember(const EnteredDirectories& confirmed, const std::string& gameCommand) override;

private:
    std::string settingsFile_;
    UserFolders folders_;
    std::chrono::milliseconds watchGameFor_;
};

// Where the wizard's settings live: $XDG_CONFIG_HOME/vexo/vexo.ini (~/.config/vexo/vexo.ini), or
// %APPDATA%\Vexo\vexo.ini on Windows.
std::string settingsFilePath();

std::string homeDirectory();
// The folder the program was started in, as the system spells it.
std::string workingDirectory();

} // namespace vexo
