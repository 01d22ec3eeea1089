// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small helpers shared by the core tests: they build inputs, never expected outputs.
#include "roster.h"

#include <initializer_list>
#include <string>

namespace vexo::testing {

// Page 1's bot boxes with the given bots (1..18) ticked.
inline BotTicks ticks(std::initializer_list<int> bots) {
    BotTicks t{};
    for (int b : bots)
        t[static_cast<std::size_t>(b - 1)] = true;
    return t;
}

inline Roster roster(std::initializer_list<const char*> names) {
    Roster r{};
    std::size_t i = 0;
    for (const char* n : names)
        r[i++] = n;
    return r;
}

} // namespace vexo::testing
