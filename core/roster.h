// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "catalogue.h"
#include "directories.h"
#include "path_style.h"
#include "team_lineup.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Which of page 1's eighteen bot boxes are ticked, in catalogue order.
using BotTicks = std::array<bool, kBots>;

// The ticked bots in catalogue order: the order their lines are added in a free-for-all.
std::vector<const Bot*> tickedBots(const BotTicks& ticked);

// The ticked bots dealt like cards into the two rosters, team A first.
Rosters dealBots(const BotTicks& ticked);

// What the user is told when the Gladiator bot cannot find the map's navigation file.
std::string aasWarning(std::string_view mapName);

// What the user is told when the game does not find the map where it looks.
std::string missingMapWarning(std::string_view mapName);

// What a map's button on page 1 says of it: whether the Gladiator bot finds its navigation file.
std::string botNavigationTip(std::string_view mapName, bool found);

} // namespace vexo
