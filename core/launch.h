#pragma once
#include "path_style.h"
#include "result.h"
#include "wizard_state.h"

#include <string>
#include <vector>

namespace vexo {

// The two settings of the tourney server configuration.
struct TourneySettings {
    std::string password = "vrek";
    std::string masterHost;
};

struct FileToWrite {
    std::string path;
    std::string text;
    bool secret = false; // holds a password: a new file is readable by its owner only
};

struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
};

// What page 1's "&Next" does once the pages have returned: write the files, in this order and all
// or none, then show the message, then start the game.
struct LaunchPlan {
    std::vector<FileToWrite> files;
    std::string message;
    LaunchRequest launch;
    bool tourney = false;
};

inline constexpr std::string_view kConfigGenerated =
    "Config file generated. . .\n\nPress \"OK\" to launch Quake2!";
inline constexpr std::string_view kConfigsGenerated =
    "Config files generated. . .\n\nPress \"OK\" to launch Quake2!";

// The tourney launch when TeamModeMarker is not empty, else the single-file launch. Refused only
// when a tourney setting could not be written safely.
Result<LaunchPlan> assembleLaunch(const WizardState& state, const TourneySettings& settings,
                                  const PathStyle& style);

// The single-file launch's "vexo.cfg" and the tourney launch's three files, exposed for tests.
std::string singleFileConfig(const WizardState& state);
std::string tourneyFirstFile(const WizardState& state);
std::string tourneyServerConfig(const WizardState& state, const TourneySettings& settings);
std::string tourneyBotFile(const WizardState& state);

// After a completed launch.
void finishLaunch(WizardState& state);

} // namespace vexo
