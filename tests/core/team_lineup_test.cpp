// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_lineup.h"

#include "launch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using vexo::testing::roster;

// The join order as "Name A" / "Name B": who joins, and on which side.
std::vector<std::string> lineup(const Roster& a, const Roster& b, Side player) {
    std::vector<std::string> out;
    for (const TeamBot& t : joinOrder({a, b}, player))
        out.push_back(std::string(t.bot->displayName) + (t.side == Side::A ? " A" : " B"));
    return out;
}

using Names = std::vector<std::string>;

TEST(JoinOrder, TheSideThePlayerIsNotOnStartsAndBotsComeInScanOrder) {
    struct Case {
        const char* what;
        Roster a;
        Roster b;
        Side player;
        Names expected;
    };
    const Case cases[] = {
        {"no bots", Roster{}, Roster{}, Side::A, {}},
        {"player on A: team B first",
         roster({"Zero", "Adrenaline Hunk"}),
         roster({"Byte"}),
         Side::A,
         {"Byte B", "Adrenaline Hunk A", "Zero A"}},
        {"player on B: team A first, in scan order",
         roster({"Trash", "Luuzr"}),
         roster({"Maxine"}),
         Side::B,
         {"Luuzr A", "Maxine B", "Trash A"}},
        {"all bots on the other side",
         Roster{},
         roster({"Zero", "Trash", "Byte"}),
         Side::A,
         {"Trash B", "Byte B", "Zero B"}},
        {"one side ending early lets the other finish",
         roster({"Thraxus", "Adrenaline Hunk", "Luuzr"}),
         roster({"Steroid Stud", "player", "Bytebaron"}),
         Side::A,
         {"Bytebaron B", "Adrenaline Hunk A", "player B", "Luuzr A", "Steroid Stud B",
          "Thraxus A"}},
        {"the same rosters with the player on B",
         roster({"Thraxus", "Adrenaline Hunk", "Luuzr"}),
         roster({"Steroid Stud", "player", "Bytebaron"}),
         Side::B,
         {"Adrenaline Hunk A", "Bytebaron B", "Luuzr A", "player B", "Thraxus A",
          "Steroid Stud B"}},
        // "Quad bitch" is the check box caption, not a bot's name; a name in two slots counts
        // once, for the first slot.
        {"unknown names and duplicates",
         roster({"Quad bitch", "Zero"}),
         roster({"Zero", "Reaper"}),
         Side::B,
         {"Zero A", "Reaper B"}},
        {"all eighteen",
         roster({"Adrenaline Hunk", "Luuzr", "Thraxus", "Demigoddess", "Maxine", "Shotgun Messiah",
                 "Byte", "Number 9", "Trash"}),
         roster({"Bytebaron", "player", "Steroid Stud", "Laura Craft", "Quad Bitch", "Silicon Babe",
                 "Java Man", "Reaper", "Zero"}),
         Side::B,
         {"Adrenaline Hunk A", "Bytebaron B", "Demigoddess A", "Java Man B", "Luuzr A",
          "Laura Craft B", "Maxine A", "Quad Bitch B", "Number 9 A", "player B",
          "Shotgun Messiah A", "Reaper B", "Thraxus A", "Silicon Babe B", "Trash A",
          "Steroid Stud B", "Byte A", "Zero B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lineup(c.a, c.b, c.player), c.expected);
    }
}

TEST(TeamSizes, CountThePlayerOnTheOwnSide) {
    struct Case {
        Roster a;
        Roster b;
        Side player;
        int sizeA;
        int sizeB;
    };
    const Case cases[] = {
        {Roster{}, Roster{}, Side::A, 1, 0},
        {roster({"Zero", "Adrenaline Hunk"}), roster({"Byte"}), Side::A, 3, 1},
        {roster({"Trash", "Luuzr"}), roster({"Maxine"}), Side::B, 2, 2},
        {roster({"Adrenaline Hunk", "Luuzr"}), roster({"Bytebaron", "player", "Steroid Stud"}),
         Side::A, 3, 3},
    };
    for (const auto& c : cases) {
        const auto order = joinOrder({c.a, c.b}, c.player);
        EXPECT_EQ(teamSize(order, c.player, Side::A), c.sizeA);
        EXPECT_EQ(teamSize(order, c.player, Side::B), c.sizeB);
        EXPECT_EQ(evenTeams(order, c.player), c.sizeA == c.sizeB);
    }
}

TEST(TeamBotLines, UseTheCatalogueFieldsWithTheSidesSkin) {
    TeamMatch team;
    team.skins = {"male/grunt", "female/jezebel"};
    team.player = Side::A;
    team.joinOrder = joinOrder(
        {roster({"Quad Bitch", "Demigoddess"}), roster({"Shotgun Messiah", "Number 9"})}, Side::A);
    EXPECT_EQ(
        tourneyBotFile(team),
        "\"sv\" \"addbot\" \"Number 9\" \"female/jezebel\" \"bots/no9_c.c\" \"no9\"\n"
        "\"sv\" \"addbot\" \"Demigoddess\" \"male/grunt\" \"bots/omicro_c.c\" \"omicron\"\n"
        "\"sv\" \"addbot\" \"Shotgun Messiah\" \"female/jezebel\" \"bots/messia_c.c\" \"messiah\"\n"
        "\"sv\" \"addbot\" \"Quad Bitch\" \"male/grunt\" \"bots/bitch_c.c\" \"bitch\"\n"
        "set skin male/grunt\n");
}

} // namespace
