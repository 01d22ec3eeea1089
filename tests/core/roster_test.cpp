#include "roster.h"

#include "path_style.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace vexo;
using vexo::testing::roster;
using vexo::testing::ticks;

const char* const kHunk =
    "\"addbot\" \"Adrenaline Hunk\" \"male/viper\" \"bots/hunk_c.c\" \"hunk\"\n";
const char* const kBytebaron =
    "\"addbot\" \"Bytebaron\" \"male/sniper\" \"bots/bytebaron_c.c\" \"bytebaron\"\n";
const char* const kLuuzr = "\"addbot\" \"Luuzr\" \"male/pointman\" \"bots/luuzr_c.c\" \"luuzr\"\n";
const char* const kQuadBitch =
    "\"addbot\" \"Quad Bitch\" \"female/venus\" \"bots/bitch_c.c\" \"bitch\"\n";
const char* const kZero = "\"addbot\" \"Zero\" \"cyborg/tyr574\" \"bots/zero_c.c\" \"zero\"\n";

class DealBots : public ::testing::Test {
protected:
    WizardState state = initialState("c:\\quake2\\");
    void SetUp() override { beginLaunch(state); }
};

TEST_F(DealBots, TwoBotsGoToTheFirstSlotOfEachTeam) {
    dealBots(state, ticks({1, 2}));
    EXPECT_EQ(state.botCommands, std::string(kHunk) + kBytebaron);
    EXPECT_EQ(state.botCount, 2);
    EXPECT_EQ(state.rosters.a, roster({"Adrenaline Hunk"}));
    EXPECT_EQ(state.rosters.b, roster({"Bytebaron"}));
}

TEST_F(DealBots, PlacementFollowsTheOrderAmongTickedBots) {
    dealBots(state, ticks({3, 10, 18}));
    EXPECT_EQ(state.botCommands, std::string(kLuuzr) + kQuadBitch + kZero);
    EXPECT_EQ(state.botCount, 3);
    EXPECT_EQ(state.rosters.a, roster({"Luuzr", "Zero"}));
    EXPECT_EQ(state.rosters.b, roster({"Quad Bitch"})) << "the display name, not the caption";
}

TEST_F(DealBots, OnlyTheLastBotLandsInTeamA) {
    dealBots(state, ticks({18}));
    EXPECT_EQ(state.botCommands, kZero);
    EXPECT_EQ(state.botCount, 1);
    EXPECT_EQ(state.rosters.a, roster({"Zero"}));
    EXPECT_EQ(state.rosters.b, Roster{});
}

TEST_F(DealBots, AllEighteenFillBothTeams) {
    dealBots(state, ticks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(state.botCount, 18);
    EXPECT_EQ(state.rosters.a, roster({"Adrenaline Hunk", "Luuzr", "Thraxus", "Demigoddess",
                                       "Maxine", "Shotgun Messiah", "Byte", "Number 9", "Trash"}));
    EXPECT_EQ(state.rosters.b,
              roster({"Bytebaron", "player", "Steroid Stud", "Laura Craft", "Quad Bitch",
                      "Silicon Babe", "Java Man", "Reaper", "Zero"}));
    EXPECT_EQ(std::count(state.botCommands.begin(), state.botCommands.end(), '\n'), 18);
    EXPECT_TRUE(state.botCommands.starts_with(std::string(kHunk) + kBytebaron + kLuuzr));
    EXPECT_TRUE(state.botCommands.ends_with(kZero));
}

TEST_F(DealBots, NoBotTickedChangesNothing) {
    dealBots(state, BotTicks{});
    EXPECT_EQ(state.botCommands, "");
    EXPECT_EQ(state.botCount, 0);
    EXPECT_EQ(state.rosters, Rosters{});
}

TEST_F(DealBots, AnotherNextStartsFromScratch) {
    dealBots(state, ticks({1, 2, 5}));
    state.outputText = "//left over from a failed write\n";
    state.ffaSettings = state.teamBotList = state.orderBinds = "stale\n";
    state.teamModeMarker = "tourney";
    state.teamDmflags = state.teamFraglimit = state.teamTimelimit = "1";
    state.playerTeam = "b";
    beginLaunch(state);
    for (const std::string* slot :
         {&state.ffaSettings, &state.teamBotList, &state.orderBinds, &state.teamModeMarker,
          &state.teamDmflags, &state.teamFraglimit, &state.teamTimelimit, &state.playerTeam})
        EXPECT_EQ(*slot, "") << "the later pages fill their slots anew";
    dealBots(state, ticks({3}));
    EXPECT_EQ(state.botCommands, kLuuzr);
    EXPECT_EQ(state.botCount, 1);
    EXPECT_EQ(state.outputText, "");
    EXPECT_EQ(state.rosters.a, roster({"Luuzr"}));
    EXPECT_EQ(state.rosters.b, Roster{}) << "no bot of the first deal may stay in a roster";
}

TEST(InitialState, HoldsTheWizardsStartValues) {
    const WizardState s = initialState("c:\\quake2\\");
    EXPECT_EQ(s.mapName, "q2dm1");
    EXPECT_EQ(s.addbotCommand, "\"addbot\"");
    EXPECT_EQ(s.quake2Dir, "c:\\quake2\\");
    EXPECT_EQ(s.gladiatorDir, "gladiator");
    EXPECT_EQ(s.tourneyDir, "tourney");
    EXPECT_EQ(s.botCommands, "");
    EXPECT_EQ(s.botCount, 0);
    for (const std::string* slot :
         {&s.ffaSettings, &s.teamBotList, &s.orderBinds, &s.teamModeMarker, &s.teamDmflags,
          &s.teamFraglimit, &s.teamTimelimit, &s.playerTeam, &s.outputText})
        EXPECT_EQ(*slot, "");
    EXPECT_EQ(s.rosters, Rosters{});
}

TEST(AasPath, FollowsTheGladiatorDirectory) {
    WizardState s = initialState("c:\\quake2\\");
    EXPECT_EQ(aasPath(s, windowsPaths()), "c:\\quake2\\gladiator\\q2dm1.aas");

    s.gladiatorDir = "gladbot";
    s.mapName = "mymap";
    EXPECT_EQ(aasPath(s, windowsPaths()), "c:\\quake2\\gladbot\\mymap.aas");

    s.mapName = "";
    EXPECT_EQ(aasPath(s, windowsPaths()), "c:\\quake2\\gladbot\\.aas");

    WizardState p = initialState("/home/ann/quake2/");
    p.mapName = "q2dm6";
    EXPECT_EQ(aasPath(p, posixPaths()), "/home/ann/quake2/gladiator/q2dm6.aas");
}

TEST(AasWarning, NamesTheMap) {
    EXPECT_EQ(aasWarning("q2dm1"),
              "WARNING: q2dm1.aas file has not been found in you Gladiator directory! Be aware "
              "that if Quake 2 cannot find this file, the game will not start!");
    EXPECT_EQ(aasWarning(""),
              "WARNING: .aas file has not been found in you Gladiator directory! Be aware that if "
              "Quake 2 cannot find this file, the game will not start!");
}

} // namespace
