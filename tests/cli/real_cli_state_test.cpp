// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli's own folders from outside: the game's log when two games run at once, when the game
// swaps it for a pipe or a link before it is read back, when it has another name too; state and
// settings folders whose names are not UTF-8.
#include "real_cli.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CliTree;
using testing::put;
using testing::readText;
using testing::writeText;

std::vector<std::string> ffaArgs(const CliTree& t, std::vector<std::string> more) {
    std::vector<std::string> args{"--quake2-dir", t.q2.string(), "--bot", "Zero"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

bool appears(const fs::path& p) {
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(50ms);
    return fs::exists(p);
}

// The file a game's report says holds all it printed.
fs::path logNamedIn(const std::string& report) {
    const std::string lead = "All it printed is in ";
    const auto at = report.find(lead);
    if (at == std::string::npos)
        return {};
    const auto from = at + lead.size();
    return report.substr(from, report.find(".\n", from) - from);
}

// A second launch while the first game still runs emptied the first game's log under it: the
// first game's report then showed the second game's line and NUL bytes. Each game keeps its own
// log, and its report reads its own.
TEST(RealCliState, TwoGamesAtOnceEachReportTheirOwnLog) {
    CliTree t;
    t.game("if [ -e first.started ]; then echo 'second game'; exit 0; fi\n"
           "echo 'first game, a long line before the second starts'; touch first.started\n"
           "while [ ! -e release ]; do sleep 0.05; done\n"
           "echo 'first game ends'; exit 3\n");
    const pid_t first = t.start(ffaArgs(t, {"--wait"}), {}, "-first");
    ASSERT_GT(first, 0);
    ASSERT_TRUE(appears(t.q2 / "first.started"));
    const auto second = t.run(ffaArgs(t, {}), {}, 60s);
    EXPECT_EQ(second.status, 0) << second.err;
    writeText(t.q2 / "release", "");
    const auto run = t.finish(first, 60s, "-first");

    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("first game, a long line before the second starts\n    first game ends\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("second game"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("\\x00"), std::string::npos) << run.err;
    EXPECT_EQ(readText(logNamedIn(run.err)),
              "first game, a long line before the second starts\nfirst game ends\n");
}

// A game that fails at once has the end of its log read back: through the file the game was
// given, not through its name, which may by then hold a pipe (where a read waits for ever) or a
// link to another file.
TEST(RealCliState, TheLogReadBackIsTheOneTheGameWroteWhateverTakesItsName) {
    const struct {
        const char* what;
        const char* swap; // run by the game in its log's folder
    } cases[] = {
        {"a pipe", "rm game.log && mkfifo game.log"},
        {"a link", "echo 'OTHER FILE' > other && rm game.log && ln -s other game.log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliTree t;
        t.game("echo 'the game ran'\ncd \"$XDG_STATE_HOME/vexo\" && " + std::string(c.swap) +
               "\nexit 2\n");
        const auto run = t.run(ffaArgs(t, {}), {}, 30s);
        ASSERT_TRUE(run.ended) << "the report waited on the log";
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find("exit status 2. Its last lines:\n    the game ran\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("OTHER FILE"), std::string::npos) << run.err;
    }
}

// A log of Vexo's that has another name as well is not Vexo's alone to empty: it is refused, as a
// link in its place is, and the game is not started.
TEST(RealCliState, AHardLinkedLogIsNotEmptied) {
    CliTree t;
    t.game("echo 'the game ran' > ran\n");
    const fs::path precious = t.root / "home/precious";
    writeText(precious, "keep me\n");
    fs::create_directories(t.state / "vexo");
    fs::create_hard_link(precious, t.state / "vexo/game.log");
    const auto run = t.run(ffaArgs(t, {"--wait"}));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find((t.state / "vexo/game.log").string() +
                           " is a file with another name too (a hard link)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readText(precious), "keep me\n");
    EXPECT_FALSE(fs::exists(t.q2 / "ran"));
}

// Folder names are bytes: a state folder, or a home, whose name is not UTF-8 is the folder the
// journal, the locks and the log go to, and the settings file is read from, not a look-alike with
// U+FFFD in its name.
TEST(RealCliState, FoldersWhoseNamesAreNotUtf8AreUsedAsNamed) {
    CliTree t;
    t.game("echo 'the game ran'; exit 5\n");
    const fs::path state = t.root / "state\xe9";
    t.setVariable("XDG_STATE_HOME", state.string());
    auto run = t.run(ffaArgs(t, {}));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(readText(state / "vexo/game.log"), "the game ran\n");
    EXPECT_FALSE(fs::exists(t.root / "state\xef\xbf\xbd"));

    // With no XDG folders set, the home's own: the settings file there names the Quake II tree.
    const fs::path home = t.root / "home\xe9";
    put(home / ".config/vexo/vexo.ini", "[directories]\nquake2=\"" + t.q2.string() + "\"\n");
    t.setVariable("HOME", home.string());
    t.setVariable("XDG_STATE_HOME", "");
    t.setVariable("XDG_CONFIG_HOME", "");
    fs::remove(t.q2 / "baseq2/vexo.cfg");
    run = t.run({"--bot", "Zero"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(fs::exists(t.q2 / "baseq2/vexo.cfg")) << run.err;
    EXPECT_EQ(readText(home / ".local/state/vexo/game.log"), "the game ran\n");
    EXPECT_FALSE(fs::exists(t.root / "home\xef\xbf\xbd"));
}

} // namespace
} // namespace vexo
