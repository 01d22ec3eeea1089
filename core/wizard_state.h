// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "match_settings.h"
#include "order_binds.h"
#include "roster.h"
#include "team_lineup.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexo {

// A two-team match: the skins of page 3, the player's side and the join order that the roster
// page's "&Next" took from the rosters, and what the orders page's "Launch!" stored (nothing when
// the page was left without it).
struct TeamMatch {
    TeamSkins skins;
    Side player = Side::A;
    std::vector<TeamBot> joinOrder;
    TeamOrders orders;
};

// What one "&Next" on page 1 gathers, page by page. Every "&Next" starts from an empty value, so
// nothing of an earlier, abandoned launch can reach this one.
struct LaunchChoices {
    BotTicks bots{};
    Rosters rosters;                 // dealt from the bots, for the roster page to start from
    std::optional<MatchRules> rules; // page 2's "&FFA" or "&Team"
    std::optional<TeamMatch> team;   // the team pages, from the roster page's "&Next"
};

// The map a launch starts on until the user chooses another.
inline constexpr std::string_view kStartMap = "q2dm1";

// Everything the wizard learns from the user. The directories and the map stay from one launch to
// the next; the rest belongs to one launch.
struct WizardState {
    Directories directories;
    std::string mapName{kStartMap};
    LaunchChoices launch;
};

// The state at start-up: the map "q2dm1" and the default game directories.
inline WizardState initialState(std::string quake2Dir) {
    return {Directories{std::move(quake2Dir), std::string(kDefaultGladiatorDir),
                        std::string(kDefaultTourneyDir)},
            std::string(kStartMap),
            {}};
}

} // namespace vexo
