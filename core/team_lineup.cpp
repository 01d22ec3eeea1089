// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_lineup.h"

#include <algorithm>
#include <string>

namespace vexo {
namespace {

// Compares the name with each of the nine slots exactly, letter case included.
bool holds(const Roster& roster, std::string_view name) {
    return std::find(roster.begin(), roster.end(), name) != roster.end();
}

} // namespace

std::vector<TeamBot> joinOrder(const Rosters& rosters, Side player) {
    // Bots are queued per side in teamScanOrder, not slot order; a bot on both rosters goes only
    // to A's queue, and a bot on neither is left out.
    std::array<std::vector<const Bot*>, 2> queues;
    for (const Bot* bot : teamScanOrder()) {
        if (holds(rosters.a, bot->displayName))
            queues[0].push_back(bot);
        else if (holds(rosters.b, bot->displayName))
            queues[1].push_back(bot);
    }
    std::vector<TeamBot> order;
    std::array<std::size_t, 2> taken{};
    // Sides alternate, starting opposite the player; a side with no bot left just loses its turn,
    // and the loop ends once both queues are drained. E.g. player on A, queues A=[x] and B=[y,z]:
    // B gives y, A gives x, B gives z, so the order is y, x, z.
    for (Side next = otherSide(player); taken[0] < queues[0].size() || taken[1] < queues[1].size();
         next = otherSide(next)) {
        const auto q = static_cast<std::size_t>(next == Side::A ? 0 : 1);
        if (taken[q] < queues[q].size())
            order.push_back({queues[q][taken[q]++], next});
    }
    return order;
}

int teamSize(const std::vector<TeamBot>& lineup, Side player, Side side) {
    const auto bots = std::count_if(lineup.begin(), lineup.end(),
                                    [&](const TeamBot& b) { return b.side == side; });
    // The player adds one to his own side: a player on A with two A bots gives 3.
    return static_cast<int>(bots) + (player == side ? 1 : 0);
}

bool evenTeams(const std::vector<TeamBot>& lineup, Side player) {
    return teamSize(lineup, player, Side::A) == teamSize(lineup, player, Side::B);
}

Refusal checkTourneyTeams(const std::vector<TeamBot>& lineup, Side player) {
    const int a = teamSize(lineup, player, Side::A);
    const int b = teamSize(lineup, player, Side::B);
    if (a != b)
        return "The tourney mod needs even teams: team A has " + std::to_string(a) +
               " and team B " + std::to_string(b) + " members, the player included.";
    // Even teams pass while they fit the places: 8 and 8 make 16 and pass, 9 and 9 make 18, two
    // over.
    if (a + b <= kTourneyPlaces)
        return std::nullopt;
    const std::string over = std::to_string(a + b - kTourneyPlaces);
    return "The tourney server has " + std::to_string(kTourneyPlaces) +
           " places, for the player and " + std::to_string(kTourneyPlaces - 1) +
           " bots: these teams have " + std::to_string(a + b) + " players, " + over +
           " too many. Take " + over +
           " bots out of the match, or play it without the tourney "
           "mod.";
}

} // namespace vexo
