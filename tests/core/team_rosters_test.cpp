// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_rosters.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace vexo;
using vexo::testing::roster;

// Nine names fill every slot, so team A is full; used to test moves into a full team.
const Roster kNineA = roster({"Adrenaline Hunk", "Bytebaron", "Luuzr", "player", "Thraxus",
                              "Steroid Stud", "Demigoddess", "Laura Craft", "Maxine"});

// changeTeam takes the exact display name. It removes the bot from its team, closes the gap and
// appends the bot after the other team's last filled slot.
TEST(ChangeTeam, MovesTheBotToTheEndOfTheOtherTeam) {
    Rosters r{roster({"Luuzr", "Zero"}), roster({"Trash"})};
    EXPECT_TRUE(changeTeam(r, "Luuzr"));
    EXPECT_EQ(r.a, roster({"Zero"}));
    EXPECT_EQ(r.b, roster({"Trash", "Luuzr"}));
}

TEST(ChangeTeam, MovingBackPutsTheBotAtTheEnd) {
    Rosters r{roster({"Luuzr", "Zero", "Byte"}), roster({"Trash"})};
    // Moving Zero out and back returns it to team A at the end: Luuzr, Byte, Zero.
    EXPECT_TRUE(changeTeam(r, "Zero"));
    EXPECT_EQ(r.a, roster({"Luuzr", "Byte"}));
    EXPECT_TRUE(changeTeam(r, "Zero")); // the name field keeps its text
    EXPECT_EQ(r.a, roster({"Luuzr", "Byte", "Zero"}));
    EXPECT_EQ(r.b, roster({"Trash"}));
}

TEST(ChangeTeam, MovesFromTeamBToTeamA) {
    Rosters r{roster({"Luuzr"}), roster({"Trash", "Quad Bitch", "Zero"})};
    EXPECT_TRUE(changeTeam(r, "Quad Bitch"));
    EXPECT_EQ(r.a, roster({"Luuzr", "Quad Bitch"}));
    EXPECT_EQ(r.b, roster({"Trash", "Zero"}));
}

TEST(ChangeTeam, TheLastBotLeavesAnEmptyTeam) {
    Rosters r{roster({"Luuzr"}), roster({"Trash"})};
    EXPECT_TRUE(changeTeam(r, "Luuzr"));
    EXPECT_EQ(r.a, Roster{});
    EXPECT_EQ(r.b, roster({"Trash", "Luuzr"}));
}

TEST(ChangeTeam, AFullTeamOfNineTakesItsNinthSlot) {
    Rosters r{roster({"Byte", "Zero"}),
              roster({"Adrenaline Hunk", "Bytebaron", "Luuzr", "player", "Thraxus", "Steroid Stud",
                      "Demigoddess", "Laura Craft"})};
    // Team B holds eight bots, so Byte fills its ninth and last slot.
    EXPECT_TRUE(changeTeam(r, "Byte"));
    EXPECT_EQ(r.b, roster({"Adrenaline Hunk", "Bytebaron", "Luuzr", "player", "Thraxus",
                           "Steroid Stud", "Demigoddess", "Laura Craft", "Byte"}));
    EXPECT_EQ(r.a, roster({"Zero"}));

    // And a full team gives its bot away from the middle.
    Rosters full{kNineA, roster({"Trash"})};
    // Removing Thraxus from slot 5 moves Steroid Stud through Maxine up one slot each.
    EXPECT_TRUE(changeTeam(full, "Thraxus"));
    EXPECT_EQ(full.a, roster({"Adrenaline Hunk", "Bytebaron", "Luuzr", "player", "Steroid Stud",
                              "Demigoddess", "Laura Craft", "Maxine"}));
    EXPECT_EQ(full.b, roster({"Trash", "Thraxus"}));
}

// Each refusal returns false and leaves both rosters as they were. Matching is exact in letter
// case and blanks, and a full team takes no one.
TEST(ChangeTeam, RefusesAndChangesNothing) {
    struct Case {
        const char* name;
        Rosters rosters;
        const char* entered;
    };
    // With one team full, an empty entry still fails. The empty slots lie only on the other team,
    // so the move would go into the full one.
    const Case cases[] = {
        {"other letter case", {roster({"Quad Bitch"}), roster({"Zero"})}, "Quad bitch"},
        {"leading blank", {roster({"Zero"}), roster({"Byte"})}, " Zero"},
        {"trailing blank", {roster({"Zero"}), roster({"Byte"})}, "Zero "},
        {"nobody of that name", {roster({"Zero"}), roster({"Byte"})}, "Trash"},
        {"into a full team", {kNineA, roster({"Zero"})}, "Zero"},
        {"empty entry with team A full", {kNineA, roster({"Zero"})}, ""},
        {"empty entry with team B full", {roster({"Zero"}), kNineA}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rosters r = c.rosters;
        EXPECT_FALSE(changeTeam(r, c.entered));
        EXPECT_EQ(r, c.rosters);
    }
    EXPECT_EQ(kInputNotValid, "Input Not Valid!");
}

// A name is taken as the player means it, as vexo-cli takes --move: the bot of that name in any
// letter case, or by its character name; what cannot move is said, not only "Input Not Valid!".
TEST(ChangeTeamByName, TakesTheBotOfThatNameOrSaysWhy) {
    // changeTeamByName matches names in any letter case or by character name ("hunk") but keeps
    // blanks. Each refusal is "Input Not Valid!", a blank line and the reason. The full-team
    // reason names the bot as the catalogue spells it, Zero, not as typed.
    struct Case {
        const char* what;
        Rosters rosters;
        const char* typed;
        Rosters expected;
        const char* refusal; // empty: moved
    };
    const Case cases[] = {
        {"other letter case",
         {roster({"Quad Bitch", "Zero"}), roster({"Byte"})},
         "quad BITCH",
         {roster({"Zero"}), roster({"Byte", "Quad Bitch"})},
         ""},
        {"the character name",
         {roster({"Zero"}), roster({"Adrenaline Hunk"})},
         "hunk",
         {roster({"Zero", "Adrenaline Hunk"}), roster({})},
         ""},
        {"the exact name",
         {roster({"Zero"}), roster({"Byte"})},
         "Byte",
         {roster({"Zero", "Byte"}), roster({})},
         ""},
        {"a bot on neither team",
         {roster({"Zero"}), roster({"Byte"})},
         "trash",
         {roster({"Zero"}), roster({"Byte"})},
         "Input Not Valid!\n\n\"trash\" is on neither team: type the name of a bot from the two "
         "teams."},
        {"a blank around the name",
         {roster({"Zero"}), roster({"Byte"})},
         " Zero",
         {roster({"Zero"}), roster({"Byte"})},
         "Input Not Valid!\n\n\" Zero\" is on neither team: type the name of a bot from the two "
         "teams."},
        {"into a full team, named in another case",
         {kNineA, roster({"Zero"})},
         "zero",
         {kNineA, roster({"Zero"})},
         "Input Not Valid!\n\nTeam 'A' has nine bots already: Zero cannot join it."},
        {"nothing typed, a team full",
         {kNineA, roster({"Zero"})},
         "",
         {kNineA, roster({"Zero"})},
         "Input Not Valid!\n\nType the name of a bot from the two teams."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rosters r = c.rosters;
        const Refusal refusal = changeTeamByName(r, c.typed);
        // An empty Refusal means the bot moved, and it is compared here as an empty string.
        EXPECT_EQ(refusal ? *refusal : std::string(), c.refusal);
        EXPECT_EQ(r, c.expected);
    }
}

TEST(ChangeTeam, AnEmptyEntryMatchesAnEmptySlotWithoutVisibleChange) {
    const Rosters before{roster({"Luuzr", "Zero"}), roster({"Trash"})};
    Rosters r = before;
    // With empty slots on both teams, an empty entry returns true, yet both rosters come out equal
    // to before.
    EXPECT_TRUE(changeTeam(r, ""));
    EXPECT_EQ(r, before);
}

} // namespace
