/*
 * Checks buildTeamBotFile, which turns two team rosters, the team skins and the player's side into
 * the team bot file. The file has one addbot line per known bot in join order, carrying the
 * catalogue's file and character names and the bot's team skin, and ends with a "set skin" line
 * for the player's team. The same call gives each team's size with the player counted, and sets
 * tourneyDisabled when those sizes differ. It also returns the slot captions of the player's team.
 * storeTeamBotFile then copies the player's team letter and the bot list into the wizard state.
 */
#include "team_bot_file.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;
using vexo::testing::roster;

// Team A wears grunt, team B jezebel throughout.
const TeamSkins kSkins{"male/grunt", "female/jezebel"};

// Fixes the skins to kSkins and the command to kAddbotCommand, so each test varies only the
// player's side and the two rosters.
TeamBotFile build(bool playerOnA, Roster a, Roster b) {
    return buildTeamBotFile(playerOnA, Rosters{std::move(a), std::move(b)}, kSkins, kAddbotCommand);
}

// With no bots the list is only the player's skin line. The player alone makes team A one against
// none, so the tourney is disabled, and an empty team has empty captions.
TEST(TeamBotFile, NoBotsLeavesOnlyThePlayersSkin) {
    const TeamBotFile f = build(true, Roster{}, Roster{});
    EXPECT_EQ(f.playerTeam, "a");
    EXPECT_EQ(f.teamBotList, "set skin male/grunt\n");
    EXPECT_EQ(f.teamACount, 1);
    EXPECT_EQ(f.teamBCount, 0);
    EXPECT_TRUE(f.tourneyDisabled);
    EXPECT_EQ(f.menuCaptions, Roster{});
}

// The player is on A, so team B's Byte joins first. Team A then sends Adrenaline Hunk before Zero,
// although Zero holds slot 1. Sizes are A = 2 bots + player = 3 and B = 1, so the tourney is
// disabled.
TEST(TeamBotFile, PlayerOnTeamAJoinsTeamBFirst) {
    const TeamBotFile f = build(true, roster({"Zero", "Adrenaline Hunk"}), roster({"Byte"}));
    EXPECT_EQ(f.playerTeam, "a");
    EXPECT_EQ(f.teamBotList,
              "\"addbot\" \"Byte\" \"female/jezebel\" \"bots/byte_c.c\" \"byte\"\n"
              "\"addbot\" \"Adrenaline Hunk\" \"male/grunt\" \"bots/hunk_c.c\" \"hunk\"\n"
              "\"addbot\" \"Zero\" \"male/grunt\" \"bots/zero_c.c\" \"zero\"\n"
              "set skin male/grunt\n");
    EXPECT_EQ(f.teamACount, 3);
    EXPECT_EQ(f.teamBCount, 1);
    EXPECT_TRUE(f.tourneyDisabled);
    EXPECT_EQ(f.menuCaptions, roster({"Zero", "Adrenaline Hunk"})) << "slot order, not scan order";
}

// The player is on B, so team A leads: Luuzr, then B's Maxine, then A's Trash. Sizes are 2 against
// 2 (Maxine plus the player), which keeps the tourney enabled.
TEST(TeamBotFile, PlayerOnTeamBJoinsTeamAFirstInScanOrder) {
    const TeamBotFile f = build(false, roster({"Trash", "Luuzr"}), roster({"Maxine"}));
    EXPECT_EQ(f.playerTeam, "b");
    EXPECT_EQ(f.teamBotList,
              "\"addbot\" \"Luuzr\" \"male/grunt\" \"bots/luuzr_c.c\" \"luuzr\"\n"
              "\"addbot\" \"Maxine\" \"female/jezebel\" \"bots/maxine_c.c\" \"maxine\"\n"
              "\"addbot\" \"Trash\" \"male/grunt\" \"bots/trash_c.c\" \"trash\"\n"
              "set skin female/jezebel\n");
    EXPECT_EQ(f.teamACount, 2);
    EXPECT_EQ(f.teamBCount, 2);
    EXPECT_FALSE(f.tourneyDisabled);
    EXPECT_EQ(f.menuCaptions, roster({"Maxine"}));
}

// Team A has no bots, so all of team B joins in scan order (Trash, Byte, Zero), not in the slot
// order Zero, Trash, Byte.
TEST(TeamBotFile, AllBotsOnTheOtherTeamComeInScanOrder) {
    const TeamBotFile f = build(true, Roster{}, roster({"Zero", "Trash", "Byte"}));
    EXPECT_EQ(f.teamBotList,
              "\"addbot\" \"Trash\" \"female/jezebel\" \"bots/trash_c.c\" \"trash\"\n"
              "\"addbot\" \"Byte\" \"female/jezebel\" \"bots/byte_c.c\" \"byte\"\n"
              "\"addbot\" \"Zero\" \"female/jezebel\" \"bots/zero_c.c\" \"zero\"\n"
              "set skin male/grunt\n");
    EXPECT_EQ(f.teamACount, 1);
    EXPECT_EQ(f.teamBCount, 3);
    EXPECT_TRUE(f.tourneyDisabled);
    EXPECT_EQ(f.menuCaptions, Roster{});
}

// Team A: Hunk, Luuzr, Thraxus; team B: Bytebaron, player, Steroid Stud. The queues hold
// Ad Lu Th and Bb pl St; the side the player is not on starts, and one team ending early lets
// the other finish.
TEST(TeamBotFile, JoinOrderAlternatesFromTheOtherSide) {
    // Queue A reads Hunk, Luuzr, Thraxus and queue B reads Bytebaron, player, Steroid Stud.
    // "player" is a catalogue bot with its own addbot line, not the human player.
    const Roster a = roster({"Thraxus", "Adrenaline Hunk", "Luuzr"});
    const Roster b = roster({"Steroid Stud", "player", "Bytebaron"});
    const char* const hunk =
        "\"addbot\" \"Adrenaline Hunk\" \"male/grunt\" \"bots/hunk_c.c\" \"hunk\"\n";
    const char* const luuzr = "\"addbot\" \"Luuzr\" \"male/grunt\" \"bots/luuzr_c.c\" \"luuzr\"\n";
    const char* const thraxus =
        "\"addbot\" \"Thraxus\" \"male/grunt\" \"bots/thraxus_c.c\" \"thraxus\"\n";
    const char* const bytebaron =
        "\"addbot\" \"Bytebaron\" \"female/jezebel\" \"bots/bytebaron_c.c\" \"bytebaron\"\n";
    const char* const player =
        "\"addbot\" \"player\" \"female/jezebel\" \"bots/player_c.c\" \"player\"\n";
    const char* const stud =
        "\"addbot\" \"Steroid Stud\" \"female/jezebel\" \"bots/stud_c.c\" \"stud\"\n";

    const TeamBotFile onA = build(true, a, b);
    // Here B leads: Bytebaron, Hunk, player, Luuzr, Stud, Thraxus. Team A is 3 bots + the player =
    // 4 against 3.
    EXPECT_EQ(onA.teamBotList, std::string(bytebaron) + hunk + player + luuzr + stud + thraxus +
                                   "set skin male/grunt\n");
    EXPECT_EQ(onA.teamACount, 4);
    EXPECT_EQ(onA.teamBCount, 3);
    EXPECT_TRUE(onA.tourneyDisabled);
    EXPECT_EQ(onA.menuCaptions, a);

    // With the player on B, A leads with Hunk, and B counts 4 against A's 3.
    const TeamBotFile onB = build(false, a, b);
    EXPECT_EQ(onB.teamBotList, std::string(hunk) + bytebaron + luuzr + player + thraxus + stud +
                                   "set skin female/jezebel\n");
    EXPECT_EQ(onB.teamACount, 3);
    EXPECT_EQ(onB.teamBCount, 4);
    EXPECT_TRUE(onB.tourneyDisabled);
    EXPECT_EQ(onB.menuCaptions, b);

    // With a bot fewer on the player's side the teams are even.
    const TeamBotFile even = build(true, roster({"Adrenaline Hunk", "Luuzr"}), b);
    // A runs out after Luuzr, so B's Steroid Stud closes the list. The sizes are 3 against 3, so
    // the tourney stays enabled.
    EXPECT_EQ(even.teamBotList,
              std::string(bytebaron) + hunk + player + luuzr + stud + "set skin male/grunt\n");
    EXPECT_FALSE(even.tourneyDisabled);
}

TEST(TeamBotFile, SkipsUnknownNamesAndDuplicates) {
    // "Quad bitch" is the check box caption, not a bot's name; a name in two slots counts once,
    // for the first slot.
    const TeamBotFile f = build(false, roster({"Quad bitch", "Zero"}), roster({"Zero", "Reaper"}));
    // A leads with Zero, then B's Reaper; B's own Zero slot adds no second line.
    EXPECT_EQ(f.teamBotList,
              "\"addbot\" \"Zero\" \"male/grunt\" \"bots/zero_c.c\" \"zero\"\n"
              "\"addbot\" \"Reaper\" \"female/jezebel\" \"bots/reaper_c.c\" \"reaper\"\n"
              "set skin female/jezebel\n");
    // Zero counts for A only, so A = 1 and B = Reaper plus the player = 2.
    EXPECT_EQ(f.teamACount, 1);
    EXPECT_EQ(f.teamBCount, 2);
    EXPECT_EQ(f.menuCaptions, roster({"Zero", "Reaper"})) << "the captions are the slot texts";
}

// Display names map to catalogue fields that need not match them, e.g. Demigoddess to
// bots/omicro_c.c and omicron. The skin comes from the team. "Quad Bitch" in this exact case is
// accepted.
TEST(TeamBotFile, UsesTheCatalogueFieldsWithTheTeamSkin) {
    const TeamBotFile f =
        build(true, roster({"Quad Bitch", "Demigoddess"}), roster({"Shotgun Messiah", "Number 9"}));
    EXPECT_EQ(f.teamBotList,
              "\"addbot\" \"Number 9\" \"female/jezebel\" \"bots/no9_c.c\" \"no9\"\n"
              "\"addbot\" \"Demigoddess\" \"male/grunt\" \"bots/omicro_c.c\" \"omicron\"\n"
              "\"addbot\" \"Shotgun Messiah\" \"female/jezebel\" \"bots/messia_c.c\" \"messiah\"\n"
              "\"addbot\" \"Quad Bitch\" \"male/grunt\" \"bots/bitch_c.c\" \"bitch\"\n"
              "set skin male/grunt\n");
    // A is Demigoddess, Quad Bitch and the player = 3; B = 2.
    EXPECT_EQ(f.teamACount, 3);
    EXPECT_EQ(f.teamBCount, 2);
}

// Each team has nine bots and the player is on B, so A leads and the queues alternate strictly for
// 18 lines.
TEST(TeamBotFile, AllEighteenBots) {
    const Roster a = roster({"Adrenaline Hunk", "Luuzr", "Thraxus", "Demigoddess", "Maxine",
                             "Shotgun Messiah", "Byte", "Number 9", "Trash"});
    const Roster b = roster({"Bytebaron", "player", "Steroid Stud", "Laura Craft", "Quad Bitch",
                             "Silicon Babe", "Java Man", "Reaper", "Zero"});
    const TeamBotFile f = build(false, a, b);
    // Queue A: Ad De Lu Ma Nu Sh Th Tr By; queue B: Bb Ja La Qu pl Re Si St Ze.
    const char* const A = "\" \"male/grunt\" \"bots/";
    const char* const B = "\" \"female/jezebel\" \"bots/";
    const std::string expected =
        std::string("\"addbot\" \"Adrenaline Hunk") + A + "hunk_c.c\" \"hunk\"\n" +
        "\"addbot\" \"Bytebaron" + B + "bytebaron_c.c\" \"bytebaron\"\n" +
        "\"addbot\" \"Demigoddess" + A + "omicro_c.c\" \"omicron\"\n" + "\"addbot\" \"Java Man" +
        B + "java_c.c\" \"java\"\n" + "\"addbot\" \"Luuzr" + A + "luuzr_c.c\" \"luuzr\"\n" +
        "\"addbot\" \"Laura Craft" + B + "laura_c.c\" \"laura\"\n" + "\"addbot\" \"Maxine" + A +
        "maxine_c.c\" \"maxine\"\n" + "\"addbot\" \"Quad Bitch" + B + "bitch_c.c\" \"bitch\"\n" +
        "\"addbot\" \"Number 9" + A + "no9_c.c\" \"no9\"\n" + "\"addbot\" \"player" + B +
        "player_c.c\" \"player\"\n" + "\"addbot\" \"Shotgun Messiah" + A +
        "messia_c.c\" \"messiah\"\n" + "\"addbot\" \"Reaper" + B + "reaper_c.c\" \"reaper\"\n" +
        "\"addbot\" \"Thraxus" + A + "thraxus_c.c\" \"thraxus\"\n" + "\"addbot\" \"Silicon Babe" +
        B + "babe_c.c\" \"babe\"\n" + "\"addbot\" \"Trash" + A + "trash_c.c\" \"trash\"\n" +
        "\"addbot\" \"Steroid Stud" + B + "stud_c.c\" \"stud\"\n" + "\"addbot\" \"Byte" + A +
        "byte_c.c\" \"byte\"\n" + "\"addbot\" \"Zero" + B + "zero_c.c\" \"zero\"\n" +
        "set skin female/jezebel\n";
    EXPECT_EQ(f.teamBotList, expected);
    EXPECT_EQ(f.teamACount, 9);
    // Team B has 9 bots plus the player, so the sizes are 9 against 10.
    EXPECT_EQ(f.teamBCount, 10);
    EXPECT_TRUE(f.tourneyDisabled);
}

TEST(TeamBotFile, StoresPlayerTeamAndBotList) {
    // initialState takes the install path. storeTeamBotFile writes the player's team letter and
    // the bot list into the state, which the checks read back.
    WizardState s = initialState("c:\\quake2\\");
    const TeamBotFile f = build(false, roster({"Trash"}), Roster{});
    storeTeamBotFile(s, f);
    EXPECT_EQ(s.playerTeam, "b");
    EXPECT_EQ(s.teamBotList, "\"addbot\" \"Trash\" \"male/grunt\" \"bots/trash_c.c\" \"trash\"\n"
                             "set skin female/jezebel\n");
}

} // namespace
