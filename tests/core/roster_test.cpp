// SPDX-License-Identifier: GPL-3.0-or-later
#include "roster.h"

#include "path_style.h"
#include "test_support.h"
#include "wizard_state.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;
using vexo::testing::roster;
using vexo::testing::ticks;

// Collects display names in the given order, so a comparison fails on a wrong order as well as a
// wrong bot.
std::vector<std::string_view> names(const std::vector<const Bot*>& bots) {
    std::vector<std::string_view> n;
    for (const Bot* b : bots)
        n.push_back(b->displayName);
    return n;
}

TEST(DealBots, DealsTheTickedBotsLikeCardsTeamAFirst) {
    struct Case {
        const char* what;
        BotTicks bots;
        Roster a;
        Roster b;
    };
    // Tick numbers are catalogue positions from 1: ticks 3, 10 and 18 are Luuzr, Quad Bitch and
    // Zero, dealt A, B, A; with all eighteen each team gets nine, team A the odd positions.
    const Case cases[] = {
        {"two bots go to the first slot of each team", ticks({1, 2}), roster({"Adrenaline Hunk"}),
         roster({"Bytebaron"})},
        {"placement follows the order among ticked bots (the display name, not the caption)",
         ticks({3, 10, 18}), roster({"Luuzr", "Zero"}), roster({"Quad Bitch"})},
        {"only the last bot lands in team A", ticks({18}), roster({"Zero"}), Roster{}},
        {"all eighteen fill both teams",
         ticks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}),
         roster({"Adrenaline Hunk", "Luuzr", "Thraxus", "Demigoddess", "Maxine", "Shotgun Messiah",
                 "Byte", "Number 9", "Trash"}),
         roster({"Bytebaron", "player", "Steroid Stud", "Laura Craft", "Quad Bitch", "Silicon Babe",
                 "Java Man", "Reaper", "Zero"})},
        {"no bot ticked", BotTicks{}, Roster{}, Roster{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Rosters r = dealBots(c.bots);
        EXPECT_EQ(r.a, c.a);
        EXPECT_EQ(r.b, c.b);
    }
}

TEST(TickedBots, ComeInCatalogueOrder) {
    // Ticks given as 18, 10, 3 come back in catalogue order, and no ticks give an empty list.
    EXPECT_EQ(names(tickedBots(ticks({18, 10, 3}))),
              (std::vector<std::string_view>{"Luuzr", "Quad Bitch", "Zero"}));
    EXPECT_TRUE(tickedBots(BotTicks{}).empty());
}

TEST(InitialState, HoldsTheWizardsStartValues) {
    // The given directory is kept as typed, trailing backslash included; no bots are ticked, the
    // rosters are empty and the rules and team flags are off.
    const WizardState s = initialState("c:\\quake2\\");
    EXPECT_EQ(s.mapName, "q2dm1");
    EXPECT_EQ(s.directories, (Directories{"c:\\quake2\\", "gladiator", "tourney"}));
    EXPECT_EQ(s.launch.bots, BotTicks{});
    EXPECT_EQ(s.launch.rosters, Rosters{});
    EXPECT_FALSE(s.launch.rules);
    EXPECT_FALSE(s.launch.team);
}

TEST(AasWarning, NamesTheMap) {
    EXPECT_EQ(aasWarning("q2dm1"),
              "WARNING: q2dm1.aas file has not been found in you Gladiator directory! Be aware "
              "that if Quake 2 cannot find this file, the game will not start!");
    // An empty map name leaves a bare ".aas" in the warning, whose wording is matched exactly as
    // shown.
    EXPECT_EQ(aasWarning(""),
              "WARNING: .aas file has not been found in you Gladiator directory! Be aware that if "
              "Quake 2 cannot find this file, the game will not start!");
}

TEST(MissingMapWarning, NamesTheMapAndWhereTheGameLooks) {
    // A nested map name keeps its slash in the path the warning gives under maps/.
    EXPECT_EQ(missingMapWarning("dm/arena"),
              "WARNING: the map \"dm/arena\" has not been found: there is no maps/dm/arena.bsp in "
              "your Gladiator directory or in baseq2, nor in their paks. Be aware that if Quake II "
              "cannot find the map, the game will not start!");
}

} // namespace
