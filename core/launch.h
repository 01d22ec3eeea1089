// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "path_style.h"
#include "result.h"
#include "wizard_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The files a launch writes, by name: vexo.cfg in baseq2, which the game is told to run, and for
// a tourney match vexobat.cfg, which vexo.cfg runs, and gbot.cfg, which vexobat.cfg loads, in the
// tourney directory.
inline constexpr std::string_view kConfigFile = "vexo.cfg";
inline constexpr std::string_view kTourneyServerFile = "vexobat.cfg";
inline constexpr std::string_view kTourneyBotFile = "gbot.cfg";

// The tourney server's password when the settings file gives none.
inline constexpr std::string_view kDefaultTourneyPassword = "vrek";

// The two settings of the tourney server configuration.
struct TourneySettings {
    std::string password{kDefaultTourneyPassword};
    std::string masterHost;
    bool operator==(const TourneySettings&) const = default;
};

struct FileToWrite {
    std::string path;
    std::string text;
    bool secret = false; // holds a password: a new file is readable by its owner only
    bool operator==(const FileToWrite&) const = default;
};

// A program started with its arguments in its working directory: the game with "+exec vexo.cfg"
// in the Quake II directory.
struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingDirectory;
    bool operator==(const LaunchRequest&) const = default;
};

// What the launch writes once the pages have returned, in this order and all or none, and the
// message it confirms them with before the game starts.
struct LaunchPlan {
    std::vector<FileToWrite> files;
    std::string message;
    bool tourney = false;
};

inline constexpr std::string_view kConfigGenerated =
    "Config file generated. . .\n\nPress \"OK\" to launch Quake2!";
inline constexpr std::string_view kConfigsGenerated =
    "Config files generated. . .\n\nPress \"OK\" to launch Quake2!";

// Nothing when the two settings can stand in the tourney server's console lines: each one word of
// at most 63 characters; else why not, naming the setting (the password itself is never shown).
Refusal checkTourneySettings(const TourneySettings& settings);

// Why the tourney mod cannot play this match, or nothing: teams it cannot play
// (checkTourneyTeams), a settings file that could not give the password, or settings that cannot
// stand in its lines. What the tourney option is refused with as soon as it is chosen.
std::optional<Problem> whyNoTourney(const std::vector<TeamBot>& lineup, Side player,
                                    const Result<TourneySettings>& settings);

// A tourney match writes three files: "vexo.cfg" switches to the tourney directory, whose
// "vexobat.cfg" configures the server and loads "gbot.cfg" with the bots and the order binds.
// Any other match writes "vexo.cfg" alone, with the rules and the bots. Refused when the game
// would not load the map, when the directory "set game" receives is not one folder name, or when
// the tourney mod cannot play the teams, a tourney setting could not stand in a console line or
// the tourney password is empty.
Result<LaunchPlan> assembleLaunch(const WizardState& state, const TourneySettings& settings,
                                  const PathStyle& style);

// The files' texts.
std::string singleFileConfig(const WizardState& state);
std::string tourneyFirstFile(const WizardState& state);
std::string tourneyServerConfig(const WizardState& state, const TeamMatch& team,
                                const MatchRules& rules, const TourneySettings& settings);
std::string tourneyBotFile(const TeamMatch& team);

} // namespace vexo
