#include "platform.h"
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

// Waits for a file that a started program writes; the program runs on its own, so this can only
// poll. Gives up after a generous while so that a broken start fails instead of hanging.
bool appears(const fs::path& p) {
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return fs::exists(p);
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
    }
    QTemporaryDir dir;
    fs::path root;
    SystemPlatform platform;
};

TEST_F(PlatformTest, ExistsForFilesAndFoldersOnly) {
    writeText(root / "q2dm1.aas", "aas");
    fs::create_directories(root / "folder.aas");
    fs::create_symlink(root / "nowhere", root / "dangling.aas");
    const struct {
        const char* name;
        bool exists;
    } cases[] = {
        {"q2dm1.aas", true},     {"folder.aas", true}, {"q2dm2.aas", false},
        {"dangling.aas", false}, {"Q2DM1.AAS", false}, {"q2dm1.aas/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform.exists((root / c.name).string()), c.exists) << c.name;
}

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

    ASSERT_EQ(platform.start(request), std::nullopt);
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
        const auto failure = platform.start({program, {"+exec", "vexo.cfg"}, root.string()});
        ASSERT_TRUE(failure.has_value()) << c.name;
        EXPECT_NE(failure->find(program), std::string::npos) << *failure;
        EXPECT_NE(failure->find(c.reason), std::string::npos) << *failure;
    }
}

TEST_F(PlatformTest, ReadsTheTourneySettingsOrTheirDefaults) {
    const struct {
        const char* name;
        const char* ini; // nullptr: no file
        const char* password;
        const char* master;
    } cases[] = {
        {"no file", nullptr, "vrek", ""},
        {"no tourney keys", "[other]\npassword=x\n", "vrek", ""},
        {"both keys", "[tourney]\npassword=secret\nmaster=127.0.0.1:27900\n", "secret",
         "127.0.0.1:27900"},
        {"only the master", "[tourney]\nmaster=localhost\n", "vrek", "localhost"},
        {"a value with a comma", "[tourney]\npassword=a,b,c\n", "a,b,c", ""},
        {"a quoted value", "[tourney]\npassword=\"with blank\"\n", "with blank", ""},
        {"an empty value", "[tourney]\npassword=\n", "", ""},
    };
    for (const auto& c : cases) {
        const fs::path ini = root / (std::string(c.name) + ".ini");
        if (c.ini != nullptr)
            writeText(ini, c.ini);
        const auto settings = readTourneySettings(ini.string());
        EXPECT_EQ(settings.password, c.password) << c.name;
        EXPECT_EQ(settings.masterHost, c.master) << c.name;
    }
}

} // namespace
} // namespace vexo
