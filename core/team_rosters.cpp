// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_rosters.h"

#include <algorithm>

namespace vexo {
namespace {

bool moveFrom(Roster& from, Roster& to, std::string_view name) {
    if (!to[8].empty())
        return false; // the other team is full
    const auto slot = std::find(from.begin(), from.end(), name);
    if (slot == from.end())
        return false;
    auto target = std::find_if(to.begin(), to.end() - 1, [](const auto& s) { return s.empty(); });
    *target = *slot;
    std::move(slot + 1, from.end(), slot);
    from[8].clear();
    return true;
}

} // namespace

bool changeTeam(Rosters& rosters, std::string_view name) {
    return moveFrom(rosters.a, rosters.b, name) || moveFrom(rosters.b, rosters.a, name);
}

} // namespace vexo
