#pragma once
#include "path_style.h"
#include "wizard_state.h"

#include <array>
#include <string>
#include <string_view>

namespace vexo {

// Which of page 1's eighteen bot boxes are ticked, in catalogue order.
using BotTicks = std::array<bool, kBots>;

// The start of "&Next" on page 1. A launch is always built from scratch: the bot lines, their
// count, the assembly text, the rosters and the slots of the later pages start empty, so a
// "&Next" after a failed write gives the same files as the first one.
void beginLaunch(WizardState& state);

// The ticked bots' lines appended to BotCommands, counted in BotCount, and dealt like cards into
// the two rosters, team A first.
void dealBots(WizardState& state, const BotTicks& ticked);

// Where the Gladiator bot looks for the map's navigation file.
std::string aasPath(const WizardState& state, const PathStyle& style);
std::string aasWarning(std::string_view mapName);

} // namespace vexo
