// The launch's files run through a model of the game (tests/support/game_console.h): every line
// must do in the game what the wizard showed.
#include "game_console.h"

#include "console_text.h"
#include "directories.h"
#include "fake_machine.h"
#include "launch.h"
#include "match_settings.h"
#include "order_binds.h"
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

std::string allPrinted(const GameConsole& game) {
    std::string all;
    for (const auto& line : game.printed)
        all += line + "\n";
    return all;
}

// The model itself, against what the game is known to do.
TEST(GameConsoleModel, ActsAsTheGameIsKnownTo) {
    struct Case {
        const char* name;
        std::string script;
        std::string complaint; // the start of what the console prints, or nothing
    };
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
        game.addFiles({{"/q2/baseq2/vexo.cfg", "set game gladiator\n" + c.script}}, "/q2/");
        game.start();
        if (c.complaint.empty()) {
            EXPECT_TRUE(game.printed.empty()) << allPrinted(game);
            continue;
        }
        ASSERT_EQ(game.printed.size(), 1u) << allPrinted(game);
        EXPECT_EQ(game.printed[0].rfind(c.complaint, 0), 0u) << game.printed[0];
    }
}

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

    script.replace(script.find("map q2dm1\n"), 10, "map q2dm1\nsv addbot first\n");
    GameConsole server;
    server.addFiles({{"/q2/baseq2/vexo.cfg", "sv addbot early\n" + script}}, "/q2/");
    server.start();
    EXPECT_EQ(server.bots.front(), "first") << "a server command needs the server only";
}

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

} // namespace
