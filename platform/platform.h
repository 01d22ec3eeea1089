#pragma once
#include "launch.h"
#include "machine.h"
#include "result.h"

#include <string>
#include <vector>

namespace vexo {

// The real disk and processes.
class SystemPlatform : public Machine {
public:
    bool exists(const std::string& path) override;
    Failure writeFiles(const std::vector<FileToWrite>& files) override;
    Failure start(const LaunchRequest& request) override;
};

// Where the wizard's settings live: $XDG_CONFIG_HOME/vexo/vexo.ini (~/.config/vexo/vexo.ini), or
// %APPDATA%\Vexo\vexo.ini on Windows.
std::string settingsFilePath();
// The tourney settings from that file when it exists, else the defaults.
TourneySettings readTourneySettings(const std::string& path);

std::string homeDirectory();
// The folder the program was started in, as the system spells it.
std::string workingDirectory();

} // namespace vexo
