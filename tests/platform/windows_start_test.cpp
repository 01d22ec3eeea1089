// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game on Windows, with batch files standing in for it, and the game command as a
// Windows user types it.
#include "game_command_facts.h"
#include "known_failure.h"
#include "platform.h"
#include "system_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::knownFailure;
using testing::readText;
using testing::writeText;

// Waits for a file that the started program writes: it runs on its own, so this can only poll,
// and gives up after a generous while so that a broken start fails instead of hanging.
bool appears(const fs::path& p) {
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The batch file may still be writing it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return fs::exists(p);
}

class WindowsStartTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A batch file in the Quake II folder standing in for the game.
    LaunchRequest game(const std::string& lines) const {
        writeText(q2 / "quake2.bat", "@echo off\r\n" + lines);
        return {pathName(q2 / "quake2.bat"), {"+exec", "vexo.cfg"}, pathName(q2)};
    }
    std::string log() const { return readText(root / "state" / "Vexo" / "game.log"); }

    QTemporaryDir dir;
    fs::path root = stdPath(encodeFileName(QDir::toNativeSeparators(dir.path())));
    fs::path q2 = (fs::create_directories(root / "Quake2"), root / "Quake2");
    const UserFolders folders{pathName(root), pathName(root / "data"), pathName(root / "state")};
    // A game is watched for a moment only, so that the tests stay quick.
    SystemPlatform platform{pathName(root / "config" / "vexo.ini"), folders,
                            std::chrono::milliseconds(500)};
};

TEST_F(WindowsStartTest, StartsTheGameWithItsArgumentsInItsFolderAndItsOutputInTheLog) {
    const auto request = game("echo %*> arguments.tmp\r\n"
                              "cd> folder\r\n"
                              "echo Quake 2 Version 3.20\r\n"
                              "move arguments.tmp arguments >nul\r\n");
    ASSERT_EQ(platform.start(request, false), std::nullopt);
    ASSERT_TRUE(appears(q2 / "arguments"));
    EXPECT_EQ(readText(q2 / "arguments"), "+exec vexo.cfg\r\n");
    EXPECT_EQ(readText(q2 / "folder"), pathName(q2) + "\r\n");
    EXPECT_EQ(log(), "Quake 2 Version 3.20\r\n");
}

TEST_F(WindowsStartTest, AMissingGameIsNamedWithTheReason) {
    const std::string program = pathName(q2 / "quake2.exe");
    const auto failure = platform.start({program, {"+exec", "vexo.cfg"}, pathName(q2)}, false);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(program), std::string::npos) << *failure;
    EXPECT_NE(failure->find("does not exist"), std::string::npos) << *failure;
}

TEST_F(WindowsStartTest, AFileThatIsNoProgramIsRefused) {
    writeText(q2 / "readme.txt", "just text\r\n");
    const std::string program = pathName(q2 / "readme.txt");
    const auto failure = platform.start({program, {}, pathName(q2)}, false);
    knownFailure("the Windows start takes any file for a program (a program is an .exe, .bat or "
                 ".cmd)",
                 [&] {
                     ASSERT_TRUE(failure.has_value());
                     EXPECT_NE(failure->find("not a program"), std::string::npos) << *failure;
                 });
}

TEST_F(WindowsStartTest, AGameThatEndsAtOnceIsReportedWithItsStatusAndLastLines) {
    const auto request = game("echo Couldn't load pics/colormap.pcx\r\nexit /b 3\r\n");
    const auto failure = platform.start(request, false);
    knownFailure("the Windows start does not watch the game", [&] {
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("exit status 3"), std::string::npos) << *failure;
        EXPECT_NE(failure->find("Couldn't load pics/colormap.pcx"), std::string::npos) << *failure;
    });
}

TEST_F(WindowsStartTest, WaitModeWaitsForTheEnd) {
    const auto request = game("for /L %%i in (1,1,3000) do rem\r\necho done> finished\r\n");
    const auto failure = platform.start(request, true);
    const bool endedFirst = fs::exists(q2 / "finished");
    appears(q2 / "finished"); // the folder is removed only once the game is done with it
    EXPECT_EQ(failure, std::nullopt);
    knownFailure("the Windows start does not wait for the game with --wait",
                 [&] { EXPECT_TRUE(endedFirst) << "start() returned before the game ended"; });
}

// "C:\Quake2\quake2.exe" typed as the game command is that program, as Windows reads a command.
TEST_F(WindowsStartTest, ATypedGameCommandKeepsItsBackslashes) {
    writeText(q2 / "quake2.exe", "");
    const auto request =
        gameLaunchRequest(pathName(q2 / "quake2.exe") + " +set a 1", pathName(q2),
                          findGamePrograms(pathName(q2)), findOnPath, nativePaths());
    knownFailure("the game command is split by POSIX shell rules, not by Windows' own", [&] {
        ASSERT_TRUE(request.ok()) << request.message();
        EXPECT_EQ(request->program, pathName(q2 / "quake2.exe"));
    });
}

} // namespace
} // namespace vexo
