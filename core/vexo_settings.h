// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "launch.h"

#include <string>
#include <string_view>

namespace vexo {

// The settings file's name, in the user's configuration folder.
inline constexpr std::string_view kSettingsFile = "vexo.ini";

// Everything Vexo keeps in vexo.ini.
struct VexoSettings {
    TourneySettings tourney;        // [tourney] password, master
    EnteredDirectories directories; // [directories] quake2, gladiator, tourney; "" when not kept
    std::string gameCommand;        // [game] command; "" for the default rule
};

} // namespace vexo
