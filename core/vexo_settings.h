// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "launch.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The settings file's name, in the user's configuration folder.
inline constexpr std::string_view kSettingsFile = "vexo.ini";

// A line of vexo.ini that Vexo cannot use: why, and the keys ("section/name") it may have been
// meant to set.
struct UnusableLine {
    int number = 0; // from 1; 0: the whole file
    std::string reason;
    std::vector<std::string> keys;
    bool operator==(const UnusableLine&) const = default;
};

// Everything Vexo keeps in vexo.ini, from the lines it can use; a key with no such line has its
// default here.
struct VexoSettings {
    TourneySettings tourney;        // [tourney] password, master
    EnteredDirectories directories; // [directories] quake2, gladiator, tourney; "" when not kept
    std::string gameCommand;        // [game] command; "" for the default rule
    std::string file;               // the file read, as messages name it
    std::vector<UnusableLine> unusable;
};

} // namespace vexo
