// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_rosters.h"

#include "console_text.h"

#include <algorithm>

namespace vexo {
namespace {

bool holds(const Roster& roster, std::string_view name) {
    return std::find(roster.begin(), roster.end(), name) != roster.end();
}

bool moveFrom(Roster& from, Roster& to, std::string_view name) {
    // Filled slots come first, so a filled last slot means the other team already holds nine.
    if (!to[8].empty())
        return false; // the other team is full
    const auto slot = std::find(from.begin(), from.end(), name);
    if (slot == from.end())
        return false;
    // Slots 0..7 are enough, since slot 8 is known to be empty; the first empty slot is the end of
    // the filled run.
    auto target = std::find_if(to.begin(), to.end() - 1, [](const auto& s) { return s.empty(); });
    *target = *slot;
    // Shifting the later slots down one and blanking slot 8 keeps the source's filled slots first.
    std::move(slot + 1, from.end(), slot);
    from[8].clear();
    return true;
}

} // namespace

bool changeTeam(Rosters& rosters, std::string_view name) {
    // Team A is tried first; team B is searched only when A has no such name or B has no room.
    return moveFrom(rosters.a, rosters.b, name) || moveFrom(rosters.b, rosters.a, name);
}

std::string rosterName(std::string_view typed) {
    const Bot* bot = botByName(typed);
    return bot == nullptr ? std::string(typed) : std::string(bot->displayName);
}

Refusal changeTeamByName(Rosters& rosters, std::string_view typed) {
    const std::string name = rosterName(typed);
    if (changeTeam(rosters, name))
        return std::nullopt;
    const std::string why = std::string(kInputNotValid) + "\n\n";
    if (name.empty())
        return why + "Type the name of a bot from the two teams.";
    // Nothing moved, so a name found on one team means the other team is full, and the message
    // names that other team.
    const bool onA = holds(rosters.a, name);
    if (!onA && !holds(rosters.b, name))
        return why + quotedValue(typed) +
               " is on neither team: type the name of a bot from the two "
               "teams.";
    return why + "Team " + (onA ? "'B'" : "'A'") + " has nine bots already: " + name +
           " cannot join it.";
}

} // namespace vexo
