// SPDX-License-Identifier: GPL-3.0-or-later
#include "match_settings.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using namespace vexo;

const char* const kDefaultFfaBlock =
    "set timelimit 10\nset fraglimit 20\nset dmflags 17424\nsv_maplist \"\"";

bool mentions(const std::string& message, std::string_view what) {
    std::string lower = message;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(what) != std::string::npos;
}

// Box N stands for bit N-1 of dmflags, but for bit 16, which no box offers: a value typed wrong
// or given to the wrong box breaks the rule. Which boxes start ticked is the initial sum below.
TEST(DmflagTable, EachBoxIsItsOwnBit) {
    const auto& table = dmflagTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].caption);
        EXPECT_EQ(table[i].box, static_cast<int>(i) + 1);
        EXPECT_EQ(table[i].value, 1 << (i < 16 ? i : i + 1));
        EXPECT_EQ(dmflagByCaption(table[i].caption), &table[i]);
    }
    EXPECT_EQ(dmflagByCaption("weapon stay"), nullptr);
    EXPECT_EQ(dmflagByCaption(""), nullptr);
}

// The two team flags are hidden: "&Team" adds "Team = Skin" by itself.
TEST(DmflagTable, OnlyTheTeamFlagsAreHidden) {
    for (const auto& flag : dmflagTable()) {
        SCOPED_TRACE(flag.caption);
        const bool teamFlag = flag.caption == std::string_view("Team = Skin") ||
                              flag.caption == std::string_view("Team = Model");
        EXPECT_EQ(flag.visible, !teamFlag);
        EXPECT_FALSE(teamFlag && flag.initiallyTicked);
    }
    EXPECT_EQ(dmflagByCaption("Team = Skin")->value, kTeamSkinFlag);
}

TEST(DmflagsSum, AddsTheTickedValuesAndTheTeamFlag) {
    DmflagTicks none{};
    DmflagTicks allVisible{};
    DmflagTicks everyBox{};
    for (std::size_t i = 0; i < 19; ++i) {
        allVisible[i] = i != 6 && i != 7;
        everyBox[i] = true;
    }
    struct Case {
        const char* name;
        DmflagTicks ticks;
        int ffa;
        int team;
    };
    const Case cases[] = {
        {"initial", initialDmflagTicks(), 17424, 17488},
        {"none", none, 0, 64},
        {"all seventeen visible", allVisible, 982847, 982911},
        // The two hidden boxes can never be ticked on the page; they never count.
        {"every box", everyBox, 982847, 982911},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(dmflagsSum(c.ticks, false), c.ffa);
        EXPECT_EQ(dmflagsSum(c.ticks, true), c.team);
    }
}

TEST(MapCycleList, FollowsBoxOrderNotClickOrder) {
    CycleTicks t{};
    EXPECT_EQ(mapCycleList(t), "");
    t[2] = true; // Q2DM3 first
    t[0] = true; // then Q2DM1
    EXPECT_EQ(mapCycleList(t), "q2dm1 q2dm3 ");
    t.fill(true);
    EXPECT_EQ(mapCycleList(t), "q2dm1 q2dm2 q2dm3 q2dm4 q2dm5 q2dm6 q2dm7 q2dm8 ");
    EXPECT_EQ(mapCycleList(t).size(), 48u);
    t.fill(false);
    t[7] = true;
    EXPECT_EQ(mapCycleList(t), "q2dm8 ");
}

MatchRules rules(const MatchChoice& choice, MatchKind kind) {
    const auto r = matchRules(choice, kind);
    EXPECT_TRUE(r) << r.message();
    return r ? r.value() : MatchRules{};
}

TEST(SettingsBlock, HasFourLinesAndEndsWithTheClosingQuote) {
    EXPECT_EQ(settingsBlock({"10", "20", 17424, ""}), kDefaultFfaBlock);
    EXPECT_EQ(settingsBlock({"", "", 0, "q2dm1 q2dm3 "}),
              "set timelimit \nset fraglimit \nset dmflags 0\nsv_maplist \"q2dm1 q2dm3 \"");
    EXPECT_EQ(settingsBlock({"abc", " 15", 64, ""}),
              "set timelimit abc\nset fraglimit  15\nset dmflags 64\nsv_maplist \"\"");
}

TEST(MatchRules, FreeForAllTakesTheTicksAsTheyAre) {
    EXPECT_EQ(rules(MatchChoice{}, MatchKind::FreeForAll), (MatchRules{"10", "20", 17424, ""}));
    EXPECT_EQ(settingsBlock(rules(MatchChoice{}, MatchKind::FreeForAll)), kDefaultFfaBlock);
}

TEST(MatchRules, TeamAddsTheTeamFlagAndTakesFieldsVerbatim) {
    EXPECT_EQ(settingsBlock(rules(MatchChoice{}, MatchKind::Team)),
              "set timelimit 10\nset fraglimit 20\nset dmflags 17488\nsv_maplist \"\"");
    MatchChoice c;
    c.timeLimit = "";
    c.fragLimit = " 15";
    c.dmflags = DmflagTicks{};
    c.mapCycle = "q2dm2 q2dm7 ";
    EXPECT_EQ(rules(c, MatchKind::Team), (MatchRules{"", " 15", 64, "q2dm2 q2dm7 "}));
    EXPECT_EQ(settingsBlock(rules(c, MatchKind::Team)),
              "set timelimit \nset fraglimit  15\nset dmflags 64\nsv_maplist \"q2dm2 q2dm7 \"");
}

// A limit is the number the game reads: digits, optionally a point and digits, with blanks
// around them as typed. An empty field is no limit.
TEST(MatchRules, TakesLimitsThatAreNumbers) {
    for (const char* v :
         {"", "0", "10", " 15", "15 ", "  7.5  ", "10.25", "007", "1234567890123456"}) {
        SCOPED_TRACE(v);
        MatchChoice c;
        c.timeLimit = v;
        c.fragLimit = v;
        EXPECT_EQ(rules(c, MatchKind::FreeForAll).timeLimit, v);
        EXPECT_EQ(rules(c, MatchKind::Team).fragLimit, v);
    }
}

// "10 min" is two words to the game's "set", which then changes nothing; "abc" reads as no limit,
// "-5" ends the level at once, "//5" is a comment. Anything but a number is refused, naming the
// field, and so is anything that would end the line or start another command.
TEST(MatchRules, RefusesLimitsThatAreNotNumbers) {
    const std::string bad[] = {
        "10 min", "abc",     "-5",       "+5",   "//5",   "1 2",  ".5",
        "5.",     "1.2.3",   "1e3",      "0x10", "5,5",   "   ",  "\t10",
        "10\"",   "10;quit", "10\nquit", "$x",   "1\x7f", "\xE9", std::string("1\0", 2)};
    for (const std::string& v : bad) {
        SCOPED_TRACE(::testing::PrintToString(v));
        for (bool timeField : {true, false}) {
            MatchChoice c;
            (timeField ? c.timeLimit : c.fragLimit) = v;
            for (auto kind : {MatchKind::FreeForAll, MatchKind::Team}) {
                const auto r = matchRules(c, kind);
                ASSERT_FALSE(r);
                EXPECT_TRUE(mentions(r.message(), timeField ? "time limit" : "frag limit"))
                    << r.message();
                EXPECT_TRUE(mentions(r.message(), "is not a number")) << r.message();
            }
        }
    }
    MatchChoice minutes;
    minutes.timeLimit = "10 min";
    EXPECT_EQ(matchRules(minutes, MatchKind::FreeForAll).message(),
              "The time limit \"10 min\" is not a number: give digits, such as 10 or 7.5, or "
              "leave the field empty for no limit.");
    for (const std::string& longLimit : {std::string(17, '9'), std::string(" 123456789012345 ")}) {
        MatchChoice c;
        c.fragLimit = longLimit;
        EXPECT_EQ(matchRules(c, MatchKind::FreeForAll).message(),
                  "The frag limit may be at most 16 characters long.");
    }
}

} // namespace
