// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "catalogue.h"
#include "result.h"

#include <array>
#include <string>
#include <vector>

namespace vexo {

enum class Side { A, B };

inline Side otherSide(Side side) {
    return side == Side::A ? Side::B : Side::A;
}

// A team's nine slots on the roster page, filled slots first; a slot holds a bot's display name
// or nothing.
using Roster = std::array<std::string, 9>;

struct Rosters {
    Roster a;
    Roster b;
    const Roster& of(Side side) const { return side == Side::A ? a : b; }
    bool operator==(const Rosters&) const = default;
};

// The skins the two teams wear, "model/skin": team A's was chosen first.
struct TeamSkins {
    std::string a;
    std::string b;
    const std::string& of(Side side) const { return side == Side::A ? a : b; }
    bool operator==(const TeamSkins&) const = default;
};

struct TeamBot {
    const Bot* bot;
    Side side;
    bool operator==(const TeamBot&) const = default;
};

// The bots the rosters hold, in the order they join the match: a bot is looked for in the
// team scan order (not the slot order), and the two sides take turns, starting with the side the
// player is not on; when one side has no bot left, the other's follow.
std::vector<TeamBot> joinOrder(const Rosters& rosters, Side player);

// The members of a side, the player included.
int teamSize(const std::vector<TeamBot>& lineup, Side player, Side side);

// The tourney mod plays only even teams.
bool evenTeams(const std::vector<TeamBot>& lineup, Side player);

// The places of the tourney server, which its file sets with "maxclients": every bot takes one,
// as the player does.
inline constexpr int kTourneyPlaces = 16;

// Nothing when the tourney mod can play these teams: even, and the player and the bots together
// no more than the server's places (two teams of eight); else why not, with the numbers.
Refusal checkTourneyTeams(const std::vector<TeamBot>& lineup, Side player);

} // namespace vexo
