// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"
#include "team_lineup.h"

#include <string>

#include <string_view>

namespace vexo {

inline constexpr std::string_view kInputNotValid = "Input Not Valid!";

// "&Change team": the first slot, team A's before team B's, that holds exactly `name` and whose
// other team has room gives its bot to the end of the other team; its own team closes the gap.
// False when no slot qualifies; the rosters are then unchanged.
bool changeTeam(Rosters& rosters, std::string_view name);

// A bot's name as the rosters hold it, for a name typed in any letter case or a bot's character
// name (botByName); a name that is no bot's, as typed.
std::string rosterName(std::string_view typed);

// "&Change team" for a name as the player types it (rosterName), or why nothing moved: "Input Not
// Valid!" and what is wrong, a name on neither team or a team that is full.
Refusal changeTeamByName(Rosters& rosters, std::string_view typed);

} // namespace vexo
