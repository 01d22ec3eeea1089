// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "team_lineup.h"

#include <string_view>

namespace vexo {

inline constexpr std::string_view kInputNotValid = "Input Not Valid!";

// "&Change team": the first slot, team A's before team B's, that holds exactly `name` and whose
// other team has room gives its bot to the end of the other team; its own team closes the gap.
// False when no slot qualifies; the rosters are then unchanged.
bool changeTeam(Rosters& rosters, std::string_view name);

} // namespace vexo
