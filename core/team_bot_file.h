#pragma once
#include "wizard_state.h"

#include <array>
#include <string>

namespace vexo {

struct TeamBotFile {
    std::string playerTeam;                  // "a" or "b"
    std::string teamBotList;                 // the team bot lines and the player's "set skin" line
    bool tourneyDisabled = false;            // the teams, the player included, differ in size
    std::array<std::string, 9> menuCaptions; // the player's team, slot by slot, for page 5's menus
    int teamACount = 0;
    int teamBCount = 0;
};

// The team page's "&Next": every bot found in the rosters, in the scan order, joins alternately
// from the two teams, starting with the side the player is not on; each wears its team's skin.
TeamBotFile buildTeamBotFile(bool playerOnTeamA, const Rosters& rosters, const TeamSkins& skins,
                             std::string_view addbotCommand);

// Stores PlayerTeam and TeamBotList.
void storeTeamBotFile(WizardState& state, const TeamBotFile& file);

} // namespace vexo
