// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster.h"

#include "console_text.h"

namespace vexo {

std::vector<const Bot*> tickedBots(const BotTicks& ticked) {
    std::vector<const Bot*> bots;
    // Bot indices start at 1, so bot n reads the tick at slot n - 1.
    for (const Bot& bot : botCatalogue())
        if (ticked[static_cast<std::size_t>(bot.index - 1)])
            bots.push_back(&bot);
    return bots;
}

Rosters dealBots(const BotTicks& ticked) {
    Rosters rosters;
    std::size_t k = 0;
    for (const Bot* bot : tickedBots(ticked)) {
        // Bots alternate between the teams: the 1st goes to a[0], the 2nd to b[0], the 3rd to
        // a[1], and so on. With an odd count, team A gets the extra bot.
        Roster& team = k % 2 == 0 ? rosters.a : rosters.b;
        team[k / 2] = bot->displayName;
        ++k;
    }
    return rosters;
}

std::string aasWarning(std::string_view mapName) {
    return "WARNING: " + std::string(mapName) +
           ".aas file has not been found in you Gladiator directory! Be aware that if Quake 2 "
           "cannot find this file, the game will not start!";
}

std::string missingMapWarning(std::string_view mapName) {
    // The name is quoted where it stands alone, but written bare inside the path "maps/NAME.bsp".
    return "WARNING: the map " + quotedValue(mapName) + " has not been found: there is no maps/" +
           std::string(mapName) +
           ".bsp in your Gladiator directory or in baseq2, nor in their paks. Be aware that if "
           "Quake II cannot find the map, the game will not start!";
}

std::string botNavigationTip(std::string_view mapName, bool found) {
    // The same "NAME.aas" text is used in both wordings, so the tip names exactly the file that
    // was looked for.
    const std::string aas = std::string(mapName) + ".aas";
    return found ? "The bots can play this map: the Gladiator bot finds " + aas + "."
                 : "The bots cannot play this map: the Gladiator bot finds no " + aas +
                       " in its directory or in baseq2.";
}

} // namespace vexo
