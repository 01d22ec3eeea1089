// SPDX-License-Identifier: GPL-3.0-or-later
// The launch's files run through a model of the game (tests/support/game_console.h): every line
// must do in the game what the wizard showed.
#include "game_console.h"

#include "console_text.h"
#include "directories.h"
#include "fake_machine.h"
#include "launch.h"
#include "match_settings.h"
#include "order_binds.h"
#include "result_printers.h"
#include "roster.h"
#include "scripted_launch.h"
#include "team_orders.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vexo;
using vexo::testing::GameConsole;
using vexo::testing::roster;
using vexo::testing::ticks;

// Joins every printed console line, each followed by a newline, so a failed expectation shows the
// whole console output; with nothing printed it returns an empty string.
std::string allPrinted(const GameConsole& game) {
    std::string all;
    for (const auto& line : game.printed)
        all += line + "\n";
    return all;
}

// The model itself, against what the game is known to do.
TEST(GameConsoleModel, ActsAsTheGameIsKnownTo) {
    // An empty complaint means the console must print nothing at all; otherwise it must print
    // exactly one line, and that line must begin with the complaint.
    struct Case {
        const char* name;
        std::string script;
        std::string complaint; // the start of what the console prints, or nothing
    };
    // For example, "set timelimit 10 min" must draw the complaint about flags, while "set
    // timelimit 10 s" must print nothing.
    const Case cases[] = {
        {"a value of two words", "set timelimit 10 min\n", "flags can only be 'u' or 's'"},
        {"a value with a flag", "set timelimit 10 s\n", ""},
        {"no value", "set timelimit \n", "usage: set"},
        {"a path for the game", "set game mods/gladiator\n", "Gamedir should be a single"},
        {"a module's cvar before it loads", "pack_shells 200\nmap q2dm1\n",
         "Unknown command \"pack_shells 200\""},
        {"a client command before the map", "\"addbot\" \"Zero\"\nmap q2dm1\n",
         "Unknown command \"addbot Zero\""},
        {"a map it cannot find", "map nowhere\n", "Can't find maps/nowhere.bsp"},
        {"a map name cut at +", "map q2dm1+q2dm2\n", "not a map to load"},
        {"a demo", "map q2dm1.dm2\n", "not a map to load"},
        {"a key it does not know", "bind KEY_F1 quit\n", "\"KEY_F1\" isn't a valid key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameConsole game;
        // Each script runs after "set game gladiator", so every case starts with the module
        // already chosen.
        game.addFiles({{"/q2/baseq2/vexo.cfg", "set game gladiator\n" + c.script}}, "/q2/");
        game.start();
        if (c.complaint.empty()) {
            EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
            continue;
        }
        ASSERT_EQ(game.printed.size(), 1u) << allPrinted(game);
        // rfind from position 0 can only match at 0, so this tests that the printed line starts
        // with the complaint.
        EXPECT_EQ(game.printed[0].rfind(c.complaint, 0), 0u) << game.printed[0];
    }
}

// Eighteen quoted "addbot" client commands, each followed by three waits, are sent while the
// player's client enters 95 ms late: some bots must join, but not all of them. The second half
// checks that an "sv addbot" given after the map is the first bot to join, ahead of the one given
// before the map.
TEST(GameConsoleModel, ClientCommandsArriveSevenAPacketOnceThePlayerIsIn) {
    std::string script = "set game gladiator\nmap q2dm1\n";
    for (int i = 0; i < 18; ++i)
        script += "\"addbot\" \"bot" + std::to_string(i) + "\"\nwait;wait;wait\n";
    GameConsole game;
    game.beginAfter = 95;
    game.addFiles({{"/q2/baseq2/vexo.cfg", script}}, "/q2/");
    game.start();
    EXPECT_LT(game.bots.size(), 18u);
    EXPECT_FALSE(game.bots.empty());

    // Ten is the length of "map q2dm1\n", so this puts "sv addbot first" right after the map line.
    script.replace(script.find("map q2dm1\n"), 10, "map q2dm1\nsv addbot first\n");
    GameConsole server;
    server.addFiles({{"/q2/baseq2/vexo.cfg", "sv addbot early\n" + script}}, "/q2/");
    server.start();
    ASSERT_FALSE(server.bots.empty());
    EXPECT_EQ(server.bots.front(), "first") << "a server command needs the server only";
}

// Lower-case letters and named keys in either letter case can fire; an upper-case letter, shifted
// symbols, the console keys, ESCAPE, AUX4 and unknown names cannot. Then the bind on "O" never
// fires, and pressing "P" fires the bind on "p": only "lower" reaches the chat.
TEST(GameConsoleModel, BindsAreLookedUpByTheKeyBeforeShift) {
    EXPECT_TRUE(GameConsole::canFire("o"));
    EXPECT_TRUE(GameConsole::canFire("SEMICOLON"));
    EXPECT_TRUE(GameConsole::canFire("kp_enter"));
    EXPECT_TRUE(GameConsole::canFire("AUX5"));
    for (const char* dead : {"O", "!", "~", "`", "ESCAPE", "AUX4", "KEY_F1"})
        EXPECT_FALSE(GameConsole::canFire(dead)) << dead;

    GameConsole game;
    game.addFiles({{"/q2/baseq2/vexo.cfg", "set game gladiator\nmap q2dm1\n"
                                           "bind O \"say_team upper\"\n"
                                           "bind p \"say_team lower\"\n"}},
                  "/q2/");
    game.start();
    game.press("O");
    game.press("P");
    EXPECT_EQ(game.chat, std::vector<std::string>{"lower"});
}

// The largest launches: every bot joins, every setting takes, every bound key fires and every
// order arrives, at most seven per press.
struct LargestPlan {
    const char* name;
    // How many of the first bot ticks are set; this is the count expected to join.
    int bots;
    bool team;
    bool tourney;
    Side player;
    // How many orders are composed: odd ones camp at an item, even ones accompany member 1.
    int orders;
    TeamSkins skins;
};

// Gives each instance the plan's name as its test name, so names must be usable in a gtest name.
std::string testName(const ::testing::TestParamInfo<LargestPlan>& info) {
    return info.param.name;
}

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const LargestPlan& c, std::ostream* os) {
    *os << c.name;
}

// SetUp fills state from the plan; chats keeps, in order, the chat text each composed order must
// produce.
class LargestPlans : public ::testing::TestWithParam<LargestPlan> {
protected:
    WizardState state = initialState("/q2/");
    std::vector<std::string> chats;

    // Ticks the first p.bots bots and deals them into rosters. The match uses every dmflag, a full
    // map cycle, a padded time limit and a frag limit of 30. Team plans also get skins, the
    // player's side, a join order and the composed orders.
    void SetUp() override {
        const LargestPlan& p = GetParam();
        BotTicks bots{};
        std::fill(bots.begin(), bots.begin() + p.bots, true);
        state.launch.bots = bots;
        state.launch.rosters = dealBots(bots);
        MatchChoice choice;
        // The blanks around 7.5 must be trimmed: the test expects the game's timelimit to be
        // "7.5".
        choice.timeLimit = " 7.5 ";
        choice.fragLimit = "30";
        choice.dmflags.fill(true);
        CycleTicks cycle{};
        cycle.fill(true);
        choice.mapCycle = mapCycleList(cycle);
        auto rules = matchRules(choice, p.team ? MatchKind::Team : MatchKind::FreeForAll);
        // A fatal failure in SetUp stops gtest from running the test body.
        ASSERT_TRUE(rules) << rules.message();
        state.launch.rules = rules.value();
        // Free-for-all plans stop here and leave state.launch.team unset; the test body skips
        // every team check for them.
        if (!p.team)
            return;
        TeamMatch team;
        team.skins = p.skins;
        team.player = p.player;
        team.joinOrder = joinOrder(state.launch.rosters, p.player);
        OrderComposer composer(state.launch.rosters.of(p.player));
        // With nine orders, k = 1, 3, 5, 7, 9 camp at items 1, 3, 5, 7, 9 and k = 2, 4, 6, 8
        // accompany member 1.
        for (int k = 1; k <= p.orders; ++k) {
            ASSERT_TRUE(composer.chooseMember(k));
            ASSERT_TRUE(k % 2 == 1 ? composer.chooseItem(OrderKind::Camp, k)
                                   : composer.chooseAccompany(1));
        }
        // Three keys are given, but the test body only ever presses "O".
        auto orders = launchOrders(composer, {"O", "H", "kp_enter"}, p.tourney);
        ASSERT_TRUE(orders) << orders.message();
        team.orders = orders.value();
        for (const auto& order : team.orders.orders)
            chats.push_back(orderChat(order));
        state.launch.team = team;
    }

    // Display names of the ticked bots; the caller sorts them, because join order is not compared.
    std::vector<std::string> botsMeant() const {
        std::vector<std::string> names;
        for (const Bot* bot : tickedBots(state.launch.bots))
            names.emplace_back(bot->displayName);
        return names;
    }
};

// Assembles the plan once, with default tourney settings and posix paths, and runs its files three
// times with the player entering at 5, 40 and 95 ms. Every run must print nothing, leave the game
// unfrozen, load the module and map, and have all meant bots join.
TEST_P(LargestPlans, EveryLineDoesWhatItMeans) {
    const LargestPlan& p = GetParam();
    const auto plan = assembleLaunch(state, TourneySettings{}, posixPaths());
    ASSERT_TRUE(plan) << plan.message();
    // When the player's client gets into the game does not matter.
    for (int beginAfter : {5, 40, 95}) {
        SCOPED_TRACE("begin after " + std::to_string(beginAfter) + " ms");
        GameConsole game;
        game.beginAfter = beginAfter;
        game.addFiles(plan->files, "/q2/");
        game.start();

        EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
        EXPECT_FALSE(game.frozen);
        // A tourney plan must end in the tourney module and any other plan in gladiator.
        EXPECT_EQ(game.module, p.tourney ? "tourney" : "gladiator");
        EXPECT_EQ(game.mapLoaded, "q2dm1");
        auto joined = game.bots;
        std::sort(joined.begin(), joined.end());
        auto meant = botsMeant();
        std::sort(meant.begin(), meant.end());
        EXPECT_EQ(joined, meant);

        // rules was set in SetUp; the dmflags and the map cycle are checked against it, not
        // against fixed text.
        const MatchRules& rules = *state.launch.rules;
        EXPECT_EQ(game.cvars["timelimit"], "7.5");
        EXPECT_EQ(game.cvars["fraglimit"], "30");
        EXPECT_EQ(game.cvars["dmflags"], std::to_string(rules.dmflags));
        // A tourney plan must set every pack cvar, with the two given values as examples; a
        // free-for-all or team plan must instead set the map cycle and flood_msgs.
        if (p.tourney) {
            for (const char* pack : {"pack_shells", "pack_bullets", "pack_cells", "pack_grenades",
                                     "pack_rockets", "pack_slugs", "pack_health"})
                EXPECT_FALSE(game.cvars[pack].empty()) << pack;
            EXPECT_EQ(game.cvars["pack_shells"], "200");
            EXPECT_EQ(game.cvars["pack_bullets"], "300");
        } else {
            EXPECT_EQ(game.cvars["sv_maplist"], rules.mapCycle);
            EXPECT_EQ(game.cvars["flood_msgs"], "0");
        }
        // Every key the files bind must be one the game can fire.
        for (const auto& key : game.boundKeys)
            EXPECT_TRUE(GameConsole::canFire(key)) << "bind " << key;
        if (!p.team)
            continue;
        // The player's skin cvar must be the skin chosen for the player's side.
        EXPECT_EQ(game.cvars["skin"], state.launch.team->skins.of(p.player));

        // Up to seven orders a press; with more, the next press sends the rest and the one
        // after that starts again.
        const auto n = static_cast<long>(chats.size());
        // With nine orders, the first press sends chats 0 to 6, the second sends 7 and 8, and the
        // third sends 0 to 6 again. With seven orders, n > 7 is false, so the second press sends
        // all seven again.
        const long firstPress = std::min(n, 7L);
        const std::vector<std::vector<std::string>> presses{
            {chats.begin(), chats.begin() + firstPress},
            n > 7 ? std::vector<std::string>(chats.begin() + 7, chats.end()) : chats,
            {chats.begin(), chats.begin() + firstPress}};
        for (const auto& meantChat : presses) {
            // The chat is cleared before each press, so each expectation sees only what that press
            // sent.
            game.chat.clear();
            game.press("O");
            EXPECT_EQ(game.chat, meantChat);
        }
    }
}

// The longest-skins plan uses names of exactly kMaxSkinName letters on side B. That checks that
// skins at the limit still reach the skin cvar.
INSTANTIATE_TEST_SUITE_P(
    Launches, LargestPlans,
    ::testing::Values(LargestPlan{"FreeForAll18Bots", 18, false, false, Side::A, 0, {}},
                      LargestPlan{"TeamSingleFile18BotsNineOrders",
                                  18,
                                  true,
                                  false,
                                  Side::A,
                                  9,
                                  {"male/grunt", "female/venus"}},
                      LargestPlan{"TeamSingleFileLongestSkins",
                                  18,
                                  true,
                                  false,
                                  Side::B,
                                  9,
                                  {std::string(kMaxSkinName, 'a'), std::string(kMaxSkinName, 'b')}},
                      // The tourney server's 16 places: eight a side, the player among them.
                      LargestPlan{"Tourney15BotsSevenOrders",
                                  15,
                                  true,
                                  true,
                                  Side::B,
                                  7,
                                  {"male/grunt", "female/venus"}}),
    testName);

// What the one launch path that both front ends run does with a choice: the files it wrote, or
// the refusal it said.
struct Launched {
    // The machine's first write, taken only when the launch ends as Done.
    std::vector<FileToWrite> files;
    std::string refusal;
};

// state is taken by value, so each call works on its own copy. The launch runs in WriteOnly mode
// on a fake machine, with the scripted pages running pages on the state. A Done outcome returns
// the first write; any other outcome returns the first "refuse " event's text.
Launched launch(WizardState state, const BotTicks& bots, std::function<Refusal(WizardState&)> pages,
                const PathStyle& style) {
    vexo::testing::FakeMachine machine;
    machine.style = style;
    vexo::testing::ScriptedPages scripted;
    // The scripted pages and the logging user are both given machine.events, the log that is
    // searched below for a refusal.
    scripted.events = &machine.events;
    scripted.script = std::move(pages);
    vexo::testing::LoggingUser user(machine.events);
    LaunchSetup setup;
    setup.style = style;
    setup.mode = LaunchMode::WriteOnly;
    if (runLaunch(state, bots, scripted, machine, user, setup) == LaunchOutcome::Done)
        return {machine.writes.front(), {}};
    const auto said = std::find_if(machine.events.begin(), machine.events.end(),
                                   [](const std::string& e) { return e.rfind("refuse ", 0) == 0; });
    // substr(7) drops "refuse " (seven characters). With no such event, the fixed text "no refusal
    // said" makes the caller's expectation fail visibly.
    return {{}, said == machine.events.end() ? "no refusal said" : said->substr(7)};
}

using vexo::testing::freeForAllPages;
using vexo::testing::tourneyPages;

// A limit that page 2 takes is the number the game reads; an empty one leaves the game's own.
TEST(GameConsoleTakes, EveryLimitThatIsTaken) {
    const std::string limits[] = {
        "",       "10",    " 15", "15 ", " 7.5 ", "0",  "16.25", "1234567890123456",
        "10 min", "abc",   "-5",  "//5", "1 2",   "  ", "5,5",   "0x10",
        "ten",    "1.2.3", "10s"};
    for (const std::string& limit : limits) {
        SCOPED_TRACE("\"" + limit + "\"");
        MatchChoice choice;
        choice.timeLimit = limit;
        choice.fragLimit = limit;
        const auto rules = matchRules(choice, MatchKind::FreeForAll);
        if (!rules) {
            EXPECT_NE(rules.message().find("time limit"), std::string::npos) << rules.message();
            continue;
        }
        const auto launched = launch(
            initialState("/q2/"), ticks({1}),
            [&](WizardState& s) {
                s.launch.rules = rules.value();
                return Refusal{};
            },
            posixPaths());
        ASSERT_EQ(launched.refusal, "");
        GameConsole game;
        game.addFiles(launched.files, "/q2/");
        game.start();
        // Trims blanks at both ends: " 7.5 " becomes "7.5". For "  ", erase(0, npos) empties the
        // string, find_last_not_of then gives npos, npos + 1 wraps to 0, and erase(0) leaves it
        // empty.
        std::string number = limit;
        number.erase(0, number.find_first_not_of(' '));
        number.erase(number.find_last_not_of(' ') + 1);
        if (number.empty()) {
            // A limit that trims to nothing must leave timelimit unset, so the game keeps its own
            // value.
            EXPECT_EQ(game.cvars.count("timelimit"), 0u);
            continue;
        }
        EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
        EXPECT_EQ(game.cvars["timelimit"], number);
        EXPECT_EQ(game.cvars["fraglimit"], number);
        // strtod leaves end at the first character it could not read, so a text such as "10s"
        // would stop at the 's' and fail the next check.
        char* end = nullptr;
        EXPECT_GE(std::strtod(number.c_str(), &end), 0.0);
        EXPECT_EQ(end, number.c_str() + number.size()) << "the game reads it as a number";
    }
}

// Every key that the orders page takes is one the game sends: its bind fires when the user
// presses it, with Shift or without.
TEST(GameConsoleTakes, EveryKeyThatIsTaken) {
    std::vector<std::string> keys;
    // Runs from ' ' to '~'; stopping before 0x7f leaves out DEL, giving 95 one-character keys.
    for (char c = ' '; c < 0x7f; ++c)
        keys.emplace_back(1, c);
    for (const char* name :
         {"TAB",        "enter",     "ESCAPE",   "Escape", "SPACE",  "BACKSPACE", "ALT",
          "SEMICOLON",  "semicolon", "F1",       "f12",    "F13",    "JOY1",      "JOY4",
          "JOY5",       "AUX1",      "aux4",     "AUX5",   "AUX32",  "AUX33",     "MOUSE1",
          "mwheeldown", "KP_ENTER",  "kp_slash", "PAUSE",  "KEY_F1", "\xE9"})
        keys.emplace_back(name);
    OrderComposer composer(roster({"Adrenaline Hunk", "Zero"}));
    ASSERT_TRUE(composer.chooseMember(1));
    ASSERT_TRUE(composer.chooseItem(OrderKind::Defend, 6));
    int taken = 0;
    for (const std::string& key : keys) {
        SCOPED_TRACE("\"" + key + "\"");
        // The other two keys are left empty, so exactly one bind is expected.
        const auto orders = launchOrders(composer, {key, "", ""}, false);
        if (!orders) {
            EXPECT_NE(orders.message().find("team-orders key"), std::string::npos)
                << orders.message();
            continue;
        }
        ++taken;
        GameConsole game;
        game.addFiles({{"/q2/baseq2/vexo.cfg",
                        "set game gladiator\nmap q2dm1\n" + orderBinds(orders.value())}},
                      "/q2/");
        game.start();
        EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
        ASSERT_EQ(game.boundKeys.size(), 1u);
        EXPECT_TRUE(GameConsole::canFire(game.boundKeys[0])) << "bind " << game.boundKeys[0];
        // The key is pressed as the user gave it, for example "O" even when the bind is on "o".
        game.press(key);
        EXPECT_EQ(game.chat, std::vector<std::string>{"hunk defend the rl"});
    }
    EXPECT_GT(taken, 70);
}

// The directory that the launch writes into "set game" is the one whose module the game loads.
TEST(GameConsoleTakes, EveryGameDirectoryThatIsTaken) {
    struct Case {
        PathStyle style;
        const char* quake2Dir;
        const char* field;
    };
    const Case cases[] = {
        {posixPaths(), "/q2/", "gladiator"},
        {posixPaths(), "/q2/", "/q2/gladiator/"},
        {posixPaths(), "/q2/", "baseq2"},
        {posixPaths(), "/q2/", ""},
        {posixPaths(), "/q2/", "mods/gladiator"},
        {posixPaths(), "/q2/", "/q2/mods/gladiator/"},
        {posixPaths(), "/q2/", "../../elsewhere"},
        {posixPaths(), "/q2/", "glad\\iator"},
        {posixPaths(), "/q2/", "c:gladiator"},
        {posixPaths(), "/q2/", "glad..iator"},
        {posixPaths(), "/q2/", "."},
        {windowsPaths(), "c:\\quake2\\", "c:\\quake2\\gladiator\\"},
        {windowsPaths(), "c:\\quake2\\", "C:\\QUAKE2\\Tourney"},
        {windowsPaths(), "c:\\quake2\\", "mods\\gladiator"},
        {windowsPaths(), "c:\\quake2\\", "mods/gladiator"},
        {windowsPaths(), "c:\\quake2\\", "..\\elsewhere"},
        {windowsPaths(), "c:\\quake2\\", "c:gladiator"},
    };
    int taken = 0;
    for (const auto& c : cases) {
        for (bool isTourney : {false, true}) {
            SCOPED_TRACE(std::string(c.field) +
                         (isTourney ? " as the tourney directory" : " as the Gladiator directory"));
            // The other directory is a good one: the wizard's "&Next" refuses either.
            const EnteredDirectories entered{c.quake2Dir, isTourney ? "gladiator" : c.field,
                                             isTourney ? c.field : "tourney"};
            const auto dirs = normaliseDirectories(entered, c.style);
            if (!dirs)
                continue; // refused by "&Set Directory" already
            WizardState state = initialState(c.quake2Dir);
            state.directories = *dirs;
            const auto launched = launch(state, ticks({1, 2, 3}),
                                         isTourney ? tourneyPages : freeForAllPages, c.style);
            if (!launched.refusal.empty()) {
                EXPECT_NE(
                    launched.refusal.find(isTourney ? "tourney directory" : "Gladiator directory"),
                    std::string::npos)
                    << launched.refusal;
                continue;
            }
            ++taken;
            const std::string& dir = isTourney ? dirs->tourneyDir : dirs->gladiatorDir;
            GameConsole game;
            // The game is given only this one module, so it ends in that module only if the
            // launch's "set game" names it; an empty directory means baseq2.
            game.modules = {dir.empty() ? "baseq2" : dir};
            game.addFiles(launched.files, c.quake2Dir);
            game.start();
            // An empty Gladiator directory leaves "set game" without a value: the game says how
            // "set" is used and stays in baseq2, as meant.
            EXPECT_EQ(allPrinted(game),
                      dir.empty() ? "usage: set <variable> <value> [u / s]: \"set game\"\n" : "");
            EXPECT_EQ(game.module, dir.empty() ? "baseq2" : dir);
            EXPECT_EQ(game.bots.size(), 3u);
        }
    }
    EXPECT_GE(taken, 7);
}

// A map name that the launch takes is the map the game loads.
TEST(GameConsoleTakes, EveryMapNameThatIsTaken) {
    const std::string names[] = {"q2dm1",
                                 "dm/arena",
                                 "x-1.v2",
                                 "x.CIN",
                                 std::string(27, 'm'),
                                 std::string(28, 'm'),
                                 "q2dm1+q2dm2",
                                 "*q2dm1",
                                 "intro.cin",
                                 "demo1.dm2",
                                 "title.pcx",
                                 "a b",
                                 "a;b",
                                 "$mapname"};
    int taken = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        WizardState state = initialState("/q2/");
        state.mapName = name;
        const auto launched = launch(state, ticks({1}), freeForAllPages, posixPaths());
        if (!launched.refusal.empty()) {
            EXPECT_NE(launched.refusal.find("map name"), std::string::npos) << launched.refusal;
            continue;
        }
        ++taken;
        GameConsole game;
        game.maps = {name};
        game.addFiles(launched.files, "/q2/");
        game.start();
        EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
        EXPECT_EQ(game.mapLoaded, name);
        EXPECT_EQ(game.bots.size(), 1u);
    }
    EXPECT_EQ(taken, 5);
}

} // namespace
