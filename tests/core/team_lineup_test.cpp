// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_lineup.h"

#include "launch.h"
#include "result_printers.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;
using vexo::testing::roster;

// The join order as "Name A" / "Name B": who joins, and on which side.
std::vector<std::string> lineup(const Roster& a, const Roster& b, Side player) {
    // Flattens joinOrder's result into strings, so a whole lineup compares in one EXPECT_EQ. The
    // bot gives the display name and the side gives the letter.
    std::vector<std::string> out;
    for (const TeamBot& t : joinOrder({a, b}, player))
        out.push_back(std::string(t.bot->displayName) + (t.side == Side::A ? " A" : " B"));
    return out;
}

using Names = std::vector<std::string>;

// Each case lists two rosters, the player's side and the expected lineup. The table covers empty
// teams, a side ending early, unknown names and all eighteen bots.
TEST(JoinOrder, TheSideThePlayerIsNotOnStartsAndBotsComeInScanOrder) {
    struct Case {
        const char* what;
        Roster a;
        Roster b;
        Side player;
        Names expected;
    };
    // In the player-on-B case the same queues start from A: Hunk, Bytebaron, Luuzr, player,
    // Thraxus, Steroid Stud. Only the leading side changes.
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
        // Tags any failure with the case's description, since every case shares one EXPECT_EQ.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lineup(c.a, c.b, c.player), c.expected);
    }
}

// teamSize counts a side's bots in the join order and adds one when the player is on that side.
// evenTeams must agree with comparing the two sizes. In the last case, Hunk, Luuzr and the player
// make 3 against B's three bots.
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

// The tourney mod plays even teams on a server of 16 places: the player and 15 bots.
TEST(TourneyTeams, AreEvenAndSeatAtMostSixteenPlayers) {
    // The bots of the catalogue, dealt A, B, A, B ... as page 1 deals them.
    const auto dealt = [](int bots) {
        // Deals catalogue bot i+1 (botByIndex counts from 1) to A for even i and to B for odd i,
        // at slot i/2. For example, 17 bots give A nine (i = 0, 2, ..., 16) and B eight.
        Rosters r;
        for (int i = 0; i < bots; ++i)
            (i % 2 == 0 ? r.a : r.b)[static_cast<std::size_t>(i / 2)] =
                botByIndex(i + 1).displayName;
        return r;
    };
    struct Case {
        int bots;
        Side player;
        const char* refusal; // "" when the tourney can run
    };
    // Fifteen bots with the player on B give 8 against 8, filling the sixteen places. Seventeen
    // give 9 against 9 but 18 players, so they are refused for size. Eighteen give 9 against 10,
    // and the expected refusal is the one about even teams.
    const Case cases[] = {
        {1, Side::B, ""},
        {15, Side::B, ""},
        {17, Side::B,
         "The tourney server has 16 places, for the player and 15 bots: these teams have 18 "
         "players, 2 too many. Take 2 bots out of the match, or play it without the tourney "
         "mod."},
        {2, Side::A,
         "The tourney mod needs even teams: team A has 2 and team B 1 members, the "
         "player included."},
        {18, Side::B,
         "The tourney mod needs even teams: team A has 9 and team B 10 members, the "
         "player included."},
        {0, Side::A,
         "The tourney mod needs even teams: team A has 1 and team B 0 members, the "
         "player included."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bots);
        const Rosters r = dealt(c.bots);
        // An empty refusal text in the table means the tourney can run and is compared against a
        // default Refusal. Otherwise the message must match word for word.
        EXPECT_EQ(checkTourneyTeams(joinOrder(r, c.player), c.player),
                  *c.refusal ? Refusal(c.refusal) : Refusal());
    }
}

// What the tourney option is refused with: the teams first, then the settings file's problem of
// its own kind, then settings that cannot stand in the server's lines.
TEST(TourneyOption, IsRefusedForTheTeamsThenTheSettings) {
    // lineup is 1 against 1 (Zero on A, the player on B), and uneven is 2 against 1.
    const auto lineup = joinOrder({roster({"Zero"}), Roster{}}, Side::B);
    const auto uneven = joinOrder({roster({"Zero", "Byte"}), Roster{}}, Side::B);
    const Result<TourneySettings> fine = TourneySettings{};
    const Result<TourneySettings> unread = Result<TourneySettings>::failed("Cannot read vexo.ini");
    const Result<TourneySettings> blank = TourneySettings{"two words", ""};

    // Even teams with readable settings give no reason at all.
    EXPECT_FALSE(whyNoTourney(lineup, Side::B, fine));
    // Uneven teams with an unreadable file give the teams refusal, so the teams rank before the
    // file.
    const auto teams = whyNoTourney(uneven, Side::B, unread);
    ASSERT_TRUE(teams);
    EXPECT_TRUE(teams->refusal());
    EXPECT_NE(teams->message().find("even teams"), std::string::npos);
    // With even teams, the read failure comes back as a Failure with the same text, not as a
    // refusal.
    const auto file = whyNoTourney(lineup, Side::B, unread);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->failure(), Failure("Cannot read vexo.ini"));
    const auto password = whyNoTourney(lineup, Side::B, blank);
    ASSERT_TRUE(password && password->refusal());
    // rfind from position 0 can only match at the start, so a result of 0 means the refusal begins
    // with this text.
    EXPECT_EQ(password->refusal().value().rfind("The tourney password (setting tourney/password) "
                                                "may hold only",
                                                0),
              0u);
    EXPECT_EQ(password->message().find("two words"), std::string::npos) << "never shown";
}

// tourneyBotFile uses the same join order and skins as the team bot file, but each line is
// prefixed with "sv". The player is on A, so B's Number 9 leads.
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
