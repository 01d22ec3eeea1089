// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_fixtures.h"
#include "platform.h"
#include "result_printers.h"
#include "settings_file.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::writeText;

#ifndef _WIN32
// Waits for a file that a started program writes; the program runs on its own, so this can only
// poll. Gives up after a generous while so that a broken start fails instead of hanging.
bool appears(const fs::path& p) {
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(p);
}
#endif

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    fs::path root = fs::path(dir.path().toStdString());
    const UserFolders folders{root.string(), (root / "data").string(), (root / "state").string()};
    // A game is watched for a moment only, so that the tests stay quick.
    SystemPlatform platform{(root / "config" / "vexo.ini").string(), folders,
                            std::chrono::milliseconds(300)};
};

// "&Next" warns when the bot will not find the map's navigation file where it looks: NAME.aas
// or maps/NAME.aas, in the Gladiator directory, then in baseq2, loose or in a pak.
TEST_F(PlatformTest, FindsTheBotsNavigationWhereTheBotLooks) {
    fs::create_directories(root / "gladiator" / "maps");
    fs::create_directories(root / "baseq2");
    writeText(root / "gladiator" / "q2dm1.aas", "aas");
    writeText(root / "gladiator" / "maps" / "q2dm2.aas", "aas");
    writeText(root / "baseq2" / "pak0.pak", testing::pak({{"maps/q2dm3.aas", "aas"}}));
    fs::create_directories(root / "gladiator" / "q2dm4.aas");
    const Directories dirs{root.string() + "/", "gladiator", "tourney"};
    const struct {
        const char* map;
        bool found;
    } cases[] = {
        {"q2dm1", true}, {"q2dm2", true}, {"q2dm3", true}, {"q2dm4", false}, {"q2dm5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.botNavigationFound(dirs, c.map), c.found) << c.map;
}

// "&Next" warns when the game will not find the map where it looks: maps/NAME.bsp in the
// Gladiator directory, then in baseq2, loose or in a pak; a higher pak is read too.
TEST_F(PlatformTest, FindsTheMapWhereTheGameLooks) {
    fs::create_directories(root / "gladiator" / "maps" / "dm");
    fs::create_directories(root / "baseq2" / "maps");
    fs::create_directories(root / "tourney" / "maps");
    writeText(root / "gladiator" / "maps" / "dm" / "arena.bsp", "IBSP");
    writeText(root / "baseq2" / "maps" / "base1.bsp", "IBSP");
    writeText(root / "baseq2" / "pak0.pak", testing::pak({{"maps/q2dm1.bsp", "IBSP"}}));
    writeText(root / "gladiator" / "pak1.pak", testing::pak({{"maps/q2dm9.bsp", "IBSP"}}));
    writeText(root / "tourney" / "maps" / "only.bsp", "IBSP");
    fs::create_directories(root / "baseq2" / "maps" / "folder.bsp");
    const Directories dirs{root.string() + "/", "gladiator", "tourney"};
    const struct {
        const char* map;
        bool found;
    } cases[] = {
        {"q2dm1", true},  {"q2dm9", true},   {"dm/arena", true}, {"base1", true},
        {"q2dm2", false}, {"folder", false}, {"only", false},    {"arena", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.mapFound(dirs, c.map), c.found) << c.map;
}

#ifndef _WIN32
// Shell scripts stand in for the game here; windows_start_test.cpp has batch files.
TEST_F(PlatformTest, StartsTheGameWithItsArgumentsInItsDirectoryAndDoesNotWait) {
    // The "game" records its arguments and directory, then holds on until the test lets it go:
    // start() returning while it still runs shows that nothing waited for it.
    const fs::path game = root / "quake2";
    writeText(game, "#!/bin/sh\n"
                    "printf '%s\\n' \"$#\" \"$@\" > arguments.tmp && mv arguments.tmp arguments\n"
                    "pwd -P > directory\n"
                    "while [ ! -e release ]; do sleep 0.05; done\n"
                    "touch finished\n");
    fs::permissions(game, fs::perms::owner_all);
    const LaunchRequest request{game.string(), {"+exec", "vexo.cfg"}, root.string() + "/"};

    ASSERT_EQ(platform.start(request, false), std::nullopt);
    EXPECT_FALSE(fs::exists(root / "finished"));

    ASSERT_TRUE(appears(root / "arguments"));
    EXPECT_EQ(readText(root / "arguments"), "2\n+exec\nvexo.cfg\n");
    ASSERT_TRUE(appears(root / "directory"));
    EXPECT_EQ(readText(root / "directory"), fs::canonical(root).string() + "\n");
    writeText(root / "release", "");
    EXPECT_TRUE(appears(root / "finished"));
}

TEST_F(PlatformTest, AGameThatCannotStartIsNamedWithTheReason) {
    writeText(root / "not-a-program", "just text\n");
    fs::permissions(root / "not-a-program", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(root / "a-folder");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing", "does not exist"},
        {"not-a-program", "not a program"},
        {"a-folder", "not a program"},
    };
    for (const auto& c : cases) {
        const std::string program = (root / c.name).string();
        const auto failure = platform.start({program, {"+exec", "vexo.cfg"}, root.string()}, false);
        ASSERT_TRUE(failure.has_value()) << c.name;
        EXPECT_NE(failure->find(program), std::string::npos) << *failure;
        EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
    }
}

// A game that ends as soon as it starts is reported with its exit status and what it said last;
// its whole output is in the log.
TEST_F(PlatformTest, AGameThatEndsAtOnceIsReported) {
    const fs::path game = root / "quake2";
    writeText(game, "#!/bin/sh\necho 'Couldn'\\''t load pics/colormap.pcx'\nexit 3\n");
    fs::permissions(game, fs::perms::owner_all);
    const auto failure =
        platform.start({game.string(), {"+exec", "vexo.cfg"}, root.string()}, false);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("exit status 3"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("Couldn't load pics/colormap.pcx"), std::string::npos) << *failure;
    EXPECT_EQ(readText(root / "state" / "vexo" / "game.log"), "Couldn't load pics/colormap.pcx\n");
}
#endif

// What the directories dialog confirms is there at the next start, beside the user's own keys.
TEST_F(PlatformTest, RemembersTheDirectoriesAndTheCommandBesideTheTourneyKeys) {
    const fs::path ini = root / "config" / "vexo.ini";
    fs::create_directories(ini.parent_path());
    writeText(ini, "[tourney]\npassword=s3cret\n");
    ASSERT_EQ(platform.remember({"/q2/", "/q2/gladiator/", "tourney"}, "wine quake2.exe"),
              std::nullopt);
    const auto settings = readSettingsFile(ini.string());
    ASSERT_TRUE(settings) << settings.message();
    EXPECT_EQ(settings->tourney.password, "s3cret");
    EXPECT_EQ(settings->directories.quake2Dir, "/q2/");
    EXPECT_EQ(settings->directories.gladiatorDir, "/q2/gladiator/");
    EXPECT_EQ(settings->directories.tourneyDir, "tourney");
    EXPECT_EQ(settings->gameCommand, "wine quake2.exe");
}

// OK keeps the four fields in one write: a game command the file cannot hold keeps the
// directories out of it too.
TEST_F(PlatformTest, RemembersTheFourFieldsAllOrNone) {
    const fs::path ini = root / "config" / "vexo.ini";
    fs::create_directories(ini.parent_path());
    writeText(ini, "[directories]\nquake2=/old/\n");
    const auto failure =
        platform.remember({"/q2/", "/q2/gladiator/", "tourney"}, "wine quake2.exe\x1b[2J");
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("game/command"), std::string::npos) << *failure;
    EXPECT_EQ(failure->find('\x1b'), std::string::npos) << *failure;
    EXPECT_EQ(readText(ini), "[directories]\nquake2=/old/\n");
}

} // namespace
} // namespace vexo
