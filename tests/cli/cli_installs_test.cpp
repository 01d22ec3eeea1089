// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli on a real player's machine: the game command, waiting for the game, the settings file,
// the installs found, and the maps the game can load.
#include "cli_harness.h"
#include "console_text.h"
#include "install_fixtures.h"
#include "install_listing.h"
#include "result_printers.h"

#include <QTemporaryDir>

#include <fstream>

using vexo::testing::CliRun;
using vexo::testing::steamInstall;

namespace {

using namespace vexo;

// A settings file of the given text, in a folder of its own.
struct SettingsFile {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/vexo.ini";
    explicit SettingsFile(const std::string& text) { std::ofstream(path) << text; }
};

TEST(CliInstalls, TheGameCommandIsRunInTheQuake2Directory) {
    CliRun run;
    ASSERT_EQ(run({"--quake2-dir", "/q2", "--game-command", "wine quake2.exe", "--wait"}), 0)
        << run.err;
    ASSERT_EQ(run.platform.starts.size(), 1u);
    EXPECT_EQ(run.platform.starts[0],
              (LaunchRequest{"/usr/bin/wine", {"quake2.exe", "+exec", "vexo.cfg"}, "/q2/"}));
    EXPECT_EQ(run.platform.waited, std::vector<bool>{true});

    // From the settings file, and --game-command over it.
    CliRun fromFile;
    const SettingsFile ini("[game]\ncommand=\"flatpak run org.yamagi.YamagiQ2\"\n");
    fromFile.settingsFile = ini.path;
    ASSERT_EQ(fromFile({"--quake2-dir", "/q2"}), 0) << fromFile.err;
    EXPECT_EQ(fromFile.platform.starts.at(0).program, "/usr/bin/flatpak");
    EXPECT_EQ(fromFile.platform.waited, std::vector<bool>{false});
}

TEST(CliInstalls, NothingToStartTheGameIsAFailureAfterTheFilesAreWritten) {
    CliRun run;
    run.platform.launch.programs.native = false;
    run.platform.launch.programs.windows = "quake2.exe";
    run.platform.wineOnPath = false;
    EXPECT_EQ(run({"--quake2-dir", "/q2"}), 1);
    EXPECT_EQ(run.platform.writes.size(), 1u);
    EXPECT_NE(run.err.find("/q2/quake2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("wine"), std::string::npos) << run.err;
}

TEST(CliInstalls, ABaseq2ThatCannotBeWrittenIsRefusedBeforeAnything) {
    CliRun run;
    run.platform.launch.baseq2Writable = false;
    EXPECT_EQ(run({"--quake2-dir", "/usr/share/games/quake2"}), 2);
    EXPECT_TRUE(run.platform.writes.empty());
    EXPECT_NE(run.err.find("Vexo cannot write vexo.cfg into /usr/share/games/quake2/baseq2: the "
                           "folder is not writable for you"),
              std::string::npos)
        << run.err;

    CliRun yamagi;
    yamagi.platform.launch.earlierConfigs = {"/home/u/.yq2/baseq2/vexo.cfg"};
    EXPECT_EQ(yamagi({"--quake2-dir", "/q2", "--no-launch"}), 0);
    EXPECT_NE(yamagi.err.find("The game will read /home/u/.yq2/baseq2/vexo.cfg, not the vexo.cfg "
                              "Vexo writes into /q2/baseq2"),
              std::string::npos)
        << yamagi.err;

    // Under wine the game keeps its per-user files in the prefix: no warning.
    CliRun wine;
    wine.platform.launch.earlierConfigs = {"/home/u/.yq2/baseq2/vexo.cfg"};
    EXPECT_EQ(wine({"--quake2-dir", "/q2", "--game-command", "wine quake2.exe", "--no-launch"}), 0);
    EXPECT_EQ(wine.err.find(".yq2"), std::string::npos) << wine.err;
}

// Without directory options: those kept by the wizard, else the best install, else ~/quake2.
TEST(CliInstalls, DirectoriesComeFromTheSettingsOrTheBestInstall) {
    CliRun kept;
    const SettingsFile ini("[directories]\nquake2=/games/q2\ngladiator=glad\ntourney=tourney\n");
    kept.settingsFile = ini.path;
    kept.platform.installs = {steamInstall("/steam/Quake 2", true)};
    ASSERT_EQ(kept({"--no-launch"}), 0) << kept.err;
    EXPECT_EQ(kept.written().at(0).path, "/games/q2/baseq2/vexo.cfg");

    CliRun found;
    found.platform.installs = {steamInstall("/broken", false),
                               steamInstall("/steam/Quake 2", true)};
    ASSERT_EQ(found({"--no-launch"}), 0) << found.err;
    EXPECT_EQ(found.written().at(0).path, "/steam/Quake 2/baseq2/vexo.cfg");
    EXPECT_NE(found.written().at(0).text.find("set game Gladiator\n"), std::string::npos);

    CliRun none;
    ASSERT_EQ(none({"--no-launch"}), 0) << none.err;
    EXPECT_EQ(none.written().at(0).path, "/home/u/quake2/baseq2/vexo.cfg");
}

// Lines of the settings file that Vexo cannot use are named at once, on stderr; the run takes
// the others, and refuses only what would take a setting such a line may hold.
TEST(CliInstalls, LinesOfTheSettingsFileItCannotUseAreNamedAndLeftOut) {
    const SettingsFile ini("[directories]\nquake2=/from/the/file/\ngladiatr=glad\n"
                           "[game]\ncommand=a;quit\n");
    const std::string named = "Vexo cannot use these lines of its settings file " + ini.path +
                              ":\n  line 3: \"gladiatr\" is not a setting of [directories]";
    CliRun given;
    given.settingsFile = ini.path;
    EXPECT_EQ(given({"--quake2-dir", "/q2", "--no-launch"}), 0) << given.err;
    EXPECT_EQ(given.err.rfind(named, 0), 0u) << given.err;
    EXPECT_NE(given.err.find("\n  line 5: the value of game/command"), std::string::npos)
        << given.err;
    EXPECT_EQ(given.written().at(0).path, "/q2/baseq2/vexo.cfg");

    // The directories from the file would take a Gladiator directory that line may hold; the game
    // started without --game-command, the game command that line 5 may hold.
    const struct {
        std::vector<std::string> args;
        const char* refused;
    } cases[] = {
        {{"--no-launch"},
         "Without a directory option, vexo-cli takes directories/gladiator and "
         "directories/tourney from the settings file"},
        {{"--quake2-dir", "/q2"},
         "Without --game-command, vexo-cli takes game/command from the "
         "settings file"},
    };
    for (const auto& c : cases) {
        CliRun run;
        run.settingsFile = ini.path;
        EXPECT_EQ(run(c.args), 2) << run.err;
        EXPECT_NE(run.err.find(c.refused), std::string::npos) << run.err;
        EXPECT_TRUE(run.platform.events.empty());
    }
}

TEST(CliInstalls, FindInstallsPrintsOneALineBestFirst) {
    CliRun run;
    run.platform.installs = {steamInstall("/steam/Quake 2", true), steamInstall("/broken", false)};
    ASSERT_EQ(run({"--find-installs"}), 0);
    EXPECT_EQ(run.out, formatInstalls(run.platform.installs, posixPaths()));
    EXPECT_NE(run.out.find("/steam/Quake 2\twine quake2.exe\tGladiator"), std::string::npos)
        << run.out;
    EXPECT_TRUE(run.platform.events.empty());
}

// An empty listing says on stderr where the search looked, and ends with status 1; stdout stays
// empty for scripts.
TEST(CliInstalls, FindingNoInstallSaysWhereItLooked) {
    CliRun run;
    const SettingsFile ini("[directories]\nquake2=/games/q2/\n");
    run.settingsFile = ini.path;
    EXPECT_EQ(run({"--find-installs"}), 1);
    EXPECT_EQ(run.out, "");
    for (const char* place :
         {"/games/q2", "/home/u/quake2", "/home/u/.local/share/Steam/steamapps/common/Quake 2",
          "/home/u/GOG Games/Quake II", "/home/u/.wine/drive_c", "/usr/local/games/quake2",
          "/usr/share/games/quake2", "libraryfolders.vdf"})
        EXPECT_NE(run.err.find(place), std::string::npos) << place << " not in:\n" << run.err;
    EXPECT_EQ(run.err.find("No Quake II install found"), 0u) << run.err;
}

TEST(CliInstalls, FindingNoMapSaysWhereItLooked) {
    CliRun run;
    EXPECT_EQ(run({"--quake2-dir", "/q2", "--gladiator-dir", "glad", "--list-maps"}), 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "No map found in /q2/glad and /q2/baseq2 (pak0.pak to pak9.pak, and the "
                       ".bsp files below maps/).\n");
    // JSON is still a listing: an empty array.
    EXPECT_EQ(run({"--quake2-dir", "/q2", "--list-maps", "--json"}), 1);
    EXPECT_EQ(run.out, "[]\n");
}

// The folders named in what an empty listing says are shown as every value is: no control byte
// reaches the terminal.
TEST(CliInstalls, AnEmptyListingShowsTheFoldersEscaped) {
    CliRun run;
    const std::string q2 = "/q2\x1b[2J\a";
    EXPECT_EQ(run({"--quake2-dir", q2, "--list-maps"}), 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(shownValue(q2 + "/gladiator")), std::string::npos) << run.err;

    run.home = "/home/u\x1b[2J";
    EXPECT_EQ(run({"--find-installs"}), 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(shownValue(run.home + "/quake2")), std::string::npos) << run.err;
}

TEST(CliInstalls, ListMapsAsTextOrJson) {
    CliRun run;
    run.platform.maps = {{"q2dm1", "The Edge", true, "baseq2/pak0.pak"},
                         {"dm/arena", "Arena \"X\"", false, "gladiator/maps/dm/arena.bsp"}};
    run.platform.mapNotes = {"baseq2/pak1.pak: not a pak archive"};
    ASSERT_EQ(run({"--quake2-dir", "/q2", "--list-maps"}), 0);
    EXPECT_EQ(run.out, "q2dm1\tThe Edge\taas\tbaseq2/pak0.pak\n"
                       "dm/arena\tArena \"X\"\t-\tgladiator/maps/dm/arena.bsp\n");
    EXPECT_EQ(run.err, "baseq2/pak1.pak: not a pak archive\n");
    ASSERT_EQ(run({"--quake2-dir", "/q2", "--list-maps", "--json"}), 0);
    EXPECT_EQ(run.out, formatMapsAsJson(run.platform.maps));
    EXPECT_NE(run.out.find("\"Arena \\\"X\\\"\""), std::string::npos) << run.out;
    EXPECT_TRUE(run.platform.events.empty());
    EXPECT_EQ(run({"--json"}), 2);
}

} // namespace
