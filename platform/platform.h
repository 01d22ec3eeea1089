#pragma once
#include "launch.h"
#include "result.h"

#include <string>
#include <vector>

namespace vexo {

// What the wizard needs of the machine: file tests, writing the launch's files, starting the game.
// Tests put a fake in its place.
class Platform {
public:
    virtual ~Platform() = default;
    virtual bool exists(const std::string& path) = 0;
    // All files or none: a failure names the path and the system's reason, and leaves every
    // target as it was.
    virtual Refusal writeFiles(const std::vector<FileToWrite>& files) = 0;
    // Starts the program and does not wait for it; a failure names the path and the reason.
    virtual Refusal start(const LaunchRequest& request) = 0;
};

class SystemPlatform : public Platform {
public:
    bool exists(const std::string& path) override;
    Refusal writeFiles(const std::vector<FileToWrite>& files) override;
    Refusal start(const LaunchRequest& request) override;
};

// Where the wizard's settings live: $XDG_CONFIG_HOME/vexo/vexo.ini (~/.config/vexo/vexo.ini), or
// %APPDATA%\Vexo\vexo.ini on Windows.
std::string settingsFilePath();
// The tourney settings from that file when it exists, else the defaults.
TourneySettings readTourneySettings(const std::string& path);

std::string homeDirectory();

} // namespace vexo
