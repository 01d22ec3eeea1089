// SPDX-License-Identifier: GPL-3.0-or-later
// The names vexo-cli takes from its catalogue, one a line, for the completion test to compare.
#include "catalogue.h"
#include "match_settings.h"

#include <iostream>

int main() {
    for (const auto& bot : vexo::botCatalogue())
        std::cout << "bot " << bot.displayName << '\n';
    for (const auto& map : vexo::mapCatalogue())
        std::cout << "map " << map.name << '\n';
    for (const auto& flag : vexo::dmflagTable())
        if (flag.visible)
            std::cout << "dmflag " << flag.caption << '\n';
}
