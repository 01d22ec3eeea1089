// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the game on Windows, with batch files standing in for it, and the game command as a
// Windows user types it.
#include "game_command_facts.h"
#include "platform.h"
#include "system_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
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
    const UserFolders folders{pathName(root), pathName(root / "data"), pathName(root / "state"),
                              pathName(root / "config")};
    // Long enough for cmd to start a batch file on a busy machine; every game here ends by itself,
    // so no test waits the watch out.
    SystemPlatform platform{pathName(root / "config" / "vexo.ini"), folders,
                            std::chrono::milliseconds(5000)};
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

// Only what Windows runs counts as a program: an .exe, .bat or .cmd file, in any letter case.
TEST_F(WindowsStartTest, AFileThatIsNoProgramIsRefused) {
    fs::create_directories(q2 / "folder.exe");
    for (const char* name : {"readme.txt", "quake2", "quake2.exe.lnk", "folder.exe"}) {
        if (!fs::exists(q2 / name))
            writeText(q2 / name, "@echo off\r\necho ran> ran\r\n");
        const std::string program = pathName(q2 / name);
        const auto failure = platform.start({program, {}, pathName(q2)}, false);
        ASSERT_TRUE(failure.has_value()) << name;
        EXPECT_NE(failure->find(program), std::string::npos) << *failure;
        EXPECT_NE(failure->find("not a program"), std::string::npos) << *failure;
    }
    EXPECT_FALSE(fs::exists(q2 / "ran"));
    writeText(q2 / "QUAKE2.CMD", "@echo off\r\necho ran> ran\r\n");
    EXPECT_EQ(platform.start({pathName(q2 / "QUAKE2.CMD"), {}, pathName(q2)}, false), std::nullopt);
    EXPECT_TRUE(appears(q2 / "ran"));
}

// A program Windows will not run is refused with the system's own reason, not a generic one.
TEST_F(WindowsStartTest, AProgramThatCannotStartGetsTheSystemsReason) {
    writeText(q2 / "quake2.exe", "not a program");
    const std::string program = pathName(q2 / "quake2.exe");
    const auto failure = platform.start({program, {}, pathName(q2)}, false);
    ASSERT_TRUE(failure.has_value());
    const std::string start = "Cannot start the game " + program + ": ";
    EXPECT_EQ(failure->substr(0, start.size()), start) << *failure;
    EXPECT_GT(failure->size(), start.size() + 2) << *failure;
    EXPECT_EQ(failure->find("Process failed to start"), std::string::npos) << *failure;
    EXPECT_EQ(failure->find("%1"), std::string::npos) << *failure;
}

TEST_F(WindowsStartTest, AGameThatEndsAtOnceIsReportedWithItsStatusAndLastLines) {
    const auto request = game("echo Couldn't load pics/colormap.pcx\r\nexit /b 3\r\n");
    const auto failure = platform.start(request, false);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("ended as it started, with exit status 3"), std::string::npos)
        << *failure;
    EXPECT_NE(failure->find("Couldn't load pics/colormap.pcx"), std::string::npos) << *failure;
    EXPECT_NE(failure->find(pathName(root / "state" / "Vexo" / "game.log")), std::string::npos)
        << *failure;
}

// The report shows the command as a Windows user would type it back: in double quotes.
TEST_F(WindowsStartTest, TheReportShowsTheCommandAsWindowsReadsIt) {
    const fs::path folder = root / "Quake 2";
    fs::create_directories(folder);
    writeText(folder / "quake2.bat", "@echo off\r\nexit /b 3\r\n");
    const std::string program = pathName(folder / "quake2.bat");
    const auto failure =
        platform.start({program, {"+set", "name", "Ann Lee"}, pathName(folder)}, false);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("(\"" + program + "\" +set name \"Ann Lee\")"), std::string::npos)
        << *failure;
}

// A crash's code reaches the report as Windows gave it, an NTSTATUS in hex, not a negative number.
TEST_F(WindowsStartTest, ACrashsStatusIsShownInHex) {
    const auto failure = platform.start(game("exit /b -1073741819\r\n"), false);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("with exit status 0xC0000005 (STATUS_ACCESS_VIOLATION)."),
              std::string::npos)
        << *failure;
}

TEST_F(WindowsStartTest, AGameThatEndsWellAtOnceIsNoFailure) {
    EXPECT_EQ(platform.start(game("echo bye\r\nexit /b 0\r\n"), false), std::nullopt);
}

TEST_F(WindowsStartTest, WaitModeWaitsForTheEndAndReportsIt) {
    const auto request = game("for /L %%i in (1,1,3000) do rem\r\necho done> finished\r\n"
                              "exit /b 5\r\n");
    const auto failure = platform.start(request, true);
    EXPECT_TRUE(fs::exists(q2 / "finished")) << "start() returned before the game ended";
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("exit status 5"), std::string::npos) << *failure;
}

// A Quake II folder whose name is not ASCII: the game is found, started and run in it.
TEST_F(WindowsStartTest, StartsAGameInAFolderWithANonAsciiName) {
    const fs::path folder = root / stdPath("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") / "Quake2";
    fs::create_directories(folder);
    writeText(folder / "quake2.bat", "@echo off\r\necho %1> started\r\n");
    EXPECT_EQ(platform.start({pathName(folder / "quake2.bat"), {"+exec"}, pathName(folder)}, false),
              std::nullopt);
    ASSERT_TRUE(appears(folder / "started"));
    EXPECT_EQ(readText(folder / "started"), "+exec\r\n");
}

// A game still running keeps its log: a game started meanwhile writes game-2.log, and its report
// names that log and reads its lines from it.
TEST_F(WindowsStartTest, AGameStillRunningKeepsItsLogAndTheNextWritesAnother) {
    writeText(q2 / "first.bat",
              "@echo off\r\necho first\r\n:wait\r\nif not exist go goto wait\r\n");
    writeText(q2 / "second.bat", "@echo off\r\necho second\r\nexit /b 3\r\n");
    ASSERT_EQ(platform.start({pathName(q2 / "first.bat"), {}, pathName(q2)}, false), std::nullopt);
    const auto failure = platform.start({pathName(q2 / "second.bat"), {}, pathName(q2)}, false);
    writeText(q2 / "go", "");
    ASSERT_TRUE(failure.has_value());
    const fs::path second = root / "state" / "Vexo" / "game-2.log";
    EXPECT_NE(failure->find("second"), std::string::npos) << *failure;
    EXPECT_NE(failure->find(pathName(second)), std::string::npos) << *failure;
    EXPECT_EQ(log(), "first\r\n");
    EXPECT_EQ(readText(second), "second\r\n");
}

// What stands in the log's place instead of a file of Vexo's is left as it is, and named; the game
// is not started.
class WindowsGameLogTest : public WindowsStartTest {
protected:
    void SetUp() override {
        WindowsStartTest::SetUp();
        fs::create_directories(logPath.parent_path());
        writeText(elsewhere, "kept");
    }
    void expectLeftAsItIs(const std::string& found) {
        const auto failure = platform.start(game("echo ran> ran\r\n"), false);
        ASSERT_TRUE(failure.has_value()) << found;
        EXPECT_NE(failure->find("its log " + pathName(logPath) + " is " + found +
                                ", not a file of Vexo's. Remove it and try again."),
                  std::string::npos)
            << *failure;
        EXPECT_FALSE(fs::exists(q2 / "ran")) << found;
        EXPECT_EQ(readText(elsewhere), "kept") << found;
    }

    const fs::path logPath = root / "state" / "Vexo" / "game.log";
    const fs::path elsewhere = root / "elsewhere.txt";
};

TEST_F(WindowsGameLogTest, AFolderOrAHardLinkInItsPlaceIsLeftAsItIs) {
    fs::create_directories(logPath);
    expectLeftAsItIs("a folder");
    fs::remove(logPath);
    ASSERT_TRUE(CreateHardLinkW(logPath.c_str(), elsewhere.c_str(), nullptr)) << GetLastError();
    expectLeftAsItIs("a file with another name too (a hard link)");
}

// Wine 8's CreateSymbolicLinkW makes nothing, though it says it did: the link is looked for.
TEST_F(WindowsGameLogTest, ASymbolicLinkInItsPlaceIsLeftAsItIs) {
    const bool made = CreateSymbolicLinkW(logPath.c_str(), elsewhere.c_str(),
                                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(logPath.c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "this system makes no symbolic link to a file (made: " << made << ", error "
                     << error << ")";
    expectLeftAsItIs("a symbolic link");
}

// "C:\Quake2\quake2.exe" typed as the game command is that program, as Windows reads a command.
TEST_F(WindowsStartTest, ATypedGameCommandKeepsItsBackslashes) {
    writeText(q2 / "quake2.exe", "");
    const auto request =
        gameLaunchRequest(pathName(q2 / "quake2.exe") + " +set a 1", pathName(q2),
                          findGamePrograms(pathName(q2)), findOnPath, nativePaths());
    ASSERT_TRUE(request.ok()) << request.message();
    EXPECT_EQ(request->program, pathName(q2 / "quake2.exe"));
    EXPECT_EQ(request->arguments,
              (std::vector<std::string>{"+set", "a", "1", "+exec", "vexo.cfg"}));
}

} // namespace
} // namespace vexo
