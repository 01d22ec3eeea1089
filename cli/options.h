// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "match_settings.h"
#include "result.h"
#include "wizard_state.h"

#include <optional>
#include <string>
#include <vector>

namespace vexo::cli {

// vexo-cli's command line: the wizard's choices, page by page.
struct Options {
    // Left unset when not given, so that absence differs from an empty value. run.cpp consults the
    // settings file for directories only when all three of these are unset.
    std::optional<std::string> quake2Dir;
    std::optional<std::string> gladiatorDir;
    std::optional<std::string> tourneyDir;
    // Unset means the settings file's game/command is used instead.
    std::optional<std::string> gameCommand;
    std::string map{kStartMap};
    std::vector<std::string> bots;
    // Kept as text and checked elsewhere; an empty string means no limit.
    std::string timeLimit{kDefaultTimeLimit};
    std::string fragLimit{kDefaultFragLimit};
    std::vector<std::string> dmflags;
    bool noDmflags = false;
    std::vector<std::string> cycle;
    // At most one of this and the file option may be given; launchSetup refuses both together.
    std::optional<std::string> tourneyPassword;
    std::optional<std::string> tourneyPasswordFile; // "-": standard input
    std::optional<std::string> master;
    bool noLaunch = false;
    bool dryRun = false;
    bool wait = false;
    bool findInstalls = false;
    bool listMaps = false;
    bool json = false;
    bool help = false;
    bool version = false;

    bool team = false;
    std::optional<std::string> skinA;
    std::optional<std::string> skinB;
    std::optional<std::string> playerTeam;
    // Both lists keep command-line order, which the usage text says is the order they apply in.
    std::vector<std::string> moves;
    std::vector<std::string> orders;
    std::optional<std::string> ordersKey;
    std::optional<std::string> helpKey;
    std::optional<std::string> accompanyKey;
    bool tourney = false;
};

// The arguments after the program name. "--name value" and "--name=value" both work.
Result<Options> parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

} // namespace vexo::cli
