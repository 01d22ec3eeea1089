// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_command_facts.h"
#include "install_check_facts.h"
#include "result_printers.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::program;
using testing::touch;
using Words = std::vector<std::string>;

// A Quake II directory and a PATH of the test's own, so that what the machine has does not count.
class GameCommandFactsTest : public ::testing::Test {
protected:
    // Replaces PATH with the test's bin folder alone, so any program found on the PATH is one this
    // test made; pak0.pak is what makes q2 count as a Quake II directory in the tests below.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        q2 = root / "quake2";
        bin = root / "bin";
        touch(q2 / "baseq2/pak0.pak");
        fs::create_directories(bin);
        savedPath = qgetenv("PATH");
        qputenv("PATH", QByteArray::fromStdString(bin.string()));
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        // One test leaves baseq2 with only read and search permission; giving the owner write
        // again lets the temporary directory's tree be removed. The saved PATH is put back first
        // so later tests see the machine's PATH.
        fs::permissions(q2 / "baseq2", fs::perms::owner_all);
    }
    // Builds a request as a launch does: the Quake II directory always ends in a slash, and the
    // programs found in it plus findOnPath decide what a setting without a path starts.
    Result<LaunchRequest> request(const std::string& setting) {
        const std::string quake2Dir = q2.string() + "/";
        return gameLaunchRequest(setting, quake2Dir, findGamePrograms(quake2Dir), findOnPath,
                                 nativePaths());
    }

    QTemporaryDir dir;
    fs::path root, q2, bin;
    QByteArray savedPath;
};

// The setting as the shell splits it, its bytes kept: a quoted program in a folder whose name
// has a blank and a byte that is not UTF-8, and a program of such a name on the PATH.
TEST_F(GameCommandFactsTest, TheSettingIsSplitAsTheShellSplitsItKeepingItsBytes) {
    // The folder name holds a blank and the lone byte 0xE9, which is not valid UTF-8, so any
    // conversion through text would change the path.
    const fs::path quoted = q2 / "Quake 2 \xe9" / "q2";
    program(quoted);
    const auto fromFolder = request("'" + quoted.string() + "' +set a 'b c'");
    ASSERT_TRUE(fromFolder.ok()) << fromFolder.message();
    EXPECT_EQ(fromFolder->program, quoted.string());
    // 'b c' stays one word without its quotes, and "+exec vexo.cfg" is always added after the
    // setting's own words.
    EXPECT_EQ(fromFolder->arguments, (Words{"+set", "a", "b c", "+exec", "vexo.cfg"}));

    program(bin / "q\xe9");
    // The backslash escapes the byte as a shell would, so the first word is q followed by that
    // byte, looked up on the PATH, and x is its argument.
    const auto fromPath = request("q\\\xe9 x");
    ASSERT_TRUE(fromPath.ok()) << fromPath.message();
    EXPECT_EQ(fromPath->program, (bin / "q\xe9").string());

    const auto unclosed = request("'" + quoted.string());
    ASSERT_FALSE(unclosed.ok());
    EXPECT_NE(unclosed.message().find("never closed"), std::string::npos) << unclosed.message();
}

// A chosen program in the setting starts that program, whatever its path holds.
TEST_F(GameCommandFactsTest, AChosenProgramIsOneWordOfTheSetting) {
    // Each name holds a character the shell treats specially; gameCommandForProgram must quote the
    // path so that splitting the setting gives it back whole.
    for (const std::string name :
         {"Quake 2", "it's", "a\"b", "$HOME", "back\\slash", "tab\there"}) {
        const fs::path chosen = q2 / name / "quake2";
        program(chosen);
        const auto r = request(gameCommandForProgram(chosen.string()));
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(r->program, chosen.string()) << name;
    }
}

TEST_F(GameCommandFactsTest, TheDefaultRuleOnTheDisk) {
    // With no setting, a Windows program in the directory needs wine from the PATH, and its name
    // is kept with the case it has on disk.
    touch(q2 / "Quake2.Exe");
    const auto noWine = request("");
    ASSERT_FALSE(noWine.ok());
    EXPECT_NE(noWine.message().find("Quake2.Exe needs wine"), std::string::npos)
        << noWine.message();

    program(bin / "wine");
    const auto wine = request("");
    ASSERT_TRUE(wine.ok()) << wine.message();
    EXPECT_EQ(wine->program, (bin / "wine").string());
    EXPECT_EQ(wine->arguments, (Words{"Quake2.Exe", "+exec", "vexo.cfg"}));
    EXPECT_EQ(wine->workingDirectory, q2.string() + "/");

    // A native quake2 wins over wine only once it may run; a plain file of that name leaves wine
    // chosen.
    touch(q2 / "quake2"); // not executable: not a program
    EXPECT_EQ(request("")->program, (bin / "wine").string());
    fs::permissions(q2 / "quake2", fs::perms::owner_all);
    EXPECT_EQ(request("")->program, (q2 / "quake2").string());
}

// QUAKE2/quake2 without the permission to run is there, but is not a program.
TEST_F(GameCommandFactsTest, AGameFileThatMayNotRunIsSaidToBeSo) {
    // The file exists but lacks permission to run: the message names that file and must not say
    // that there is no program at all.
    touch(q2 / "quake2");
    const auto r = request("");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.message().find("the file " + (q2 / "quake2").string() +
                               " is not a program that can be run"),
              std::string::npos)
        << r.message();
    EXPECT_EQ(r.message().find("there is no program"), std::string::npos) << r.message();
}

TEST_F(GameCommandFactsTest, TheSettingsProgramFromThePathOrTheDirectory) {
    program(bin / "flatpak");
    const auto flatpak = request("flatpak run org.yamagi.YamagiQ2");
    ASSERT_TRUE(flatpak.ok()) << flatpak.message();
    EXPECT_EQ(flatpak->program, (bin / "flatpak").string());
    EXPECT_EQ(flatpak->arguments, (Words{"run", "org.yamagi.YamagiQ2", "+exec", "vexo.cfg"}));

    // A first word with a slash is taken relative to the Quake II directory, not looked up on the
    // PATH.
    EXPECT_EQ(request("bin/q2 -x")->program, (q2 / "bin/q2").string());
    const auto missing = request("yquake2");
    ASSERT_FALSE(missing.ok());
    // A program found neither way is named in quotes in the message.
    EXPECT_NE(missing.message().find("\"yquake2\""), std::string::npos) << missing.message();
}

// q2/quake2 is a runnable program here, so an empty command counts as one that runs; the lowercase
// "gladiator" case is typed against baseq2, where no such folder exists.
TEST_F(GameCommandFactsTest, FieldFactsForTheDirectoriesDialog) {
    touch(q2 / "Gladiator/gamex86.dll");
    fs::create_directories(q2 / "tourney");
    touch(q2 / "notafolder");
    program(q2 / "quake2");
    // One row per situation: what was typed in the three fields, the command setting, and each
    // fact the dialog is expected to see.
    const struct {
        const char* name;
        EnteredDirectories typed;
        std::string command;
        bool quake2, pak0, gladiator;
        const char* module;
        bool tourney, tourneyFolder, commandRuns;
    } cases[] = {
        {"all there, relative fields",
         {q2.string() + "/", "Gladiator", "tourney"},
         "",
         true,
         true,
         true,
         "gamex86.dll",
         true,
         true,
         true},
        {"absolute fields, a file as the tourney folder",
         {q2.string(), (q2 / "Gladiator").string(), (q2 / "notafolder").string()},
         "",
         true,
         true,
         true,
         "gamex86.dll",
         true,
         false,
         true},
        {"not a Quake II directory",
         {(q2 / "baseq2").string(), "gladiator", "tourney"},
         "",
         true,
         false,
         false,
         "",
         false,
         false,
         false},
        {"nothing typed", {"", "", ""}, "", false, false, false, "", false, false, false},
        {"a command that is a text file",
         {q2.string(), "Gladiator", "tourney"},
         "baseq2/pak0.pak",
         true,
         true,
         true,
         "gamex86.dll",
         true,
         true,
         false},
    };
    for (const auto& c : cases) {
        // Each row is gathered on its own from the same disk, so no row depends on another.
        const auto f = gatherDirectoryFieldFacts(c.typed, c.command);
        EXPECT_EQ(f.quake2IsFolder, c.quake2) << c.name;
        EXPECT_EQ(f.hasPak0, c.pak0) << c.name;
        EXPECT_EQ(f.gladiatorIsFolder, c.gladiator) << c.name;
        EXPECT_EQ(f.gladiatorModule, c.module) << c.name;
        EXPECT_EQ(f.tourneyExists, c.tourney) << c.name;
        EXPECT_EQ(f.tourneyIsFolder, c.tourneyFolder) << c.name;
        EXPECT_EQ(f.commandProgramRuns, c.commandRuns) << c.name;
    }
}

TEST_F(GameCommandFactsTest, LaunchFactsFindTheProgramsTheEarlierConfigAndAReadOnlyBaseq2) {
    UserFolders user{(root / "home").string(), (root / "data").string(), (root / "state").string(),
                     (root / "config").string()};
    // First with nothing added: no native program, baseq2 present and writable, and no vexo.cfg
    // left by an earlier launch.
    auto facts = gatherLaunchFacts({q2.string(), "", ""}, user);
    EXPECT_FALSE(facts.programs.native);
    EXPECT_TRUE(facts.baseq2Exists);
    EXPECT_TRUE(facts.baseq2Writable);
    EXPECT_TRUE(facts.earlierConfigs.empty());

    program(q2 / "quake2");
    touch(q2 / "QUAKE2.exe");
    touch(root / "home/.yq2/baseq2/vexo.cfg");
    touch(root / "data/YamagiQ2/baseq2/vexo.cfg");
    // Owner read and search without write: baseq2 still exists but is not writable. The earlier
    // configs are listed home first, then data.
    fs::permissions(q2 / "baseq2", fs::perms::owner_read | fs::perms::owner_exec);
    facts = gatherLaunchFacts({q2.string() + "/", "", ""}, user);
    EXPECT_TRUE(facts.programs.native);
    EXPECT_EQ(facts.programs.windows, "QUAKE2.exe");
    EXPECT_TRUE(facts.baseq2Exists);
    EXPECT_FALSE(facts.baseq2Writable);
    EXPECT_EQ(facts.earlierConfigs, (Words{(root / "home/.yq2/baseq2/vexo.cfg").string(),
                                           (root / "data/YamagiQ2/baseq2/vexo.cfg").string()}));

    // A Quake II directory that does not exist has no baseq2 either.
    EXPECT_FALSE(gatherLaunchFacts({(root / "missing").string(), "", ""}, user).baseq2Exists);
}

// The Gladiator directory's game libraries, as the folder spells them: what core judges for the
// game that starts. A folder of that name, or a file, is not a library.
TEST_F(GameCommandFactsTest, LaunchFactsListTheGladiatorDirectorysGameLibraries) {
    const UserFolders user{(root / "home").string(), (root / "data").string(),
                           (root / "state").string(), (root / "config").string()};
    const Directories dirs{q2.string() + "/", "gladiator", "tourney"};
    auto facts = gatherLaunchFacts(dirs, user);
    EXPECT_FALSE(facts.gladiatorIsFolder);
    EXPECT_TRUE(facts.gladiatorLibraries.empty());

    // game.so is made a folder and game.cfg is no library, so only the two library files are
    // expected; the list is sorted because the test does not fix its order.
    fs::create_directories(q2 / "gladiator/game.so");
    touch(q2 / "gladiator/GameX86.DLL");
    touch(q2 / "gladiator/gamei386.so");
    touch(q2 / "gladiator/game.cfg");
    facts = gatherLaunchFacts(dirs, user);
    EXPECT_TRUE(facts.gladiatorIsFolder);
    auto found = facts.gladiatorLibraries;
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (Words{"GameX86.DLL", "gamei386.so"}));

    // No Gladiator directory given: the game runs from baseq2, which is not looked at.
    facts = gatherLaunchFacts({q2.string() + "/", "", "tourney"}, user);
    EXPECT_FALSE(facts.gladiatorIsFolder);
    EXPECT_TRUE(facts.gladiatorLibraries.empty());
}

} // namespace
} // namespace vexo
