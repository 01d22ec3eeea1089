// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli from outside, against the state it keeps and the machine it runs on when both are
// hostile or broken: pipes where it keeps its files, a journal forged or left by another state
// folder, the password in the process list, control bytes in paths, a shell-quoted game command,
// a link in place of the game's log, an archive made to be slow.
#include "disk.h"
#include "launch_journal.h"
#include "launch_record.h"
#include "map_fixtures.h"
#include "real_cli.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CliTree;
using testing::put;
using testing::readText;
using testing::vexoCli;
using testing::writeText;

// A two-team tourney match of the player and one bot.
std::vector<std::string> tourneyArgs(const CliTree& t, std::vector<std::string> more) {
    std::vector<std::string> args{"--quake2-dir",
                                  t.q2.string(),
                                  "--team",
                                  "--skin-a",
                                  (t.q2 / "baseq2/players/male/grunt.pcx").string(),
                                  "--skin-b",
                                  (t.q2 / "baseq2/players/female/venus.pcx").string(),
                                  "--bot",
                                  "hunk",
                                  "--move",
                                  "Adrenaline Hunk",
                                  "--tourney"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::vector<std::string> ffaArgs(const CliTree& t, std::vector<std::string> more) {
    std::vector<std::string> args{"--quake2-dir", t.q2.string(), "--bot", "Zero"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

std::string commandLineOf(long pid) {
    std::string line = readText("/proc/" + std::to_string(pid) + "/cmdline");
    for (char& c : line)
        if (c == '\0')
            c = ' ';
    return line;
}

bool appears(const fs::path& p) {
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
        std::this_thread::sleep_for(50ms);
    return fs::exists(p);
}

// No other user may read the tourney password in the process list: neither in vexo-cli's command
// line while it waits for the game, nor in the game's watcher, which lives as long as the game.
// The password is the last argument, and every argument is blanked: only the program's name stays.
TEST(RealCli, TheTourneyPasswordIsInNoProcessListDuringTheMatch) {
    CliTree t;
    t.game("echo $PPID > watcher.pid.tmp && mv watcher.pid.tmp watcher.pid\n"
           "while [ ! -e release ]; do sleep 0.05; done\n");
    const pid_t cli = t.start(tourneyArgs(t, {"--wait", "--tourney-password", "S3CRETPASS"}));
    ASSERT_GT(cli, 0);
    ASSERT_TRUE(appears(t.q2 / "watcher.pid")) << readText(t.root / "stderr");
    const long watcher = std::stol(readText(t.q2 / "watcher.pid"));
    const std::string cliLine = commandLineOf(cli);
    const std::string watcherLine = commandLineOf(watcher);
    writeText(t.q2 / "release", "");
    const auto run = t.finish(cli, 60s);

    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::string& line : {cliLine, watcherLine}) {
        EXPECT_TRUE(line.starts_with(vexoCli() + " ")) << line;
        EXPECT_EQ(line.find_first_not_of(' ', vexoCli().size()), std::string::npos) << line;
    }
    EXPECT_NE(readText(t.q2 / "tourney/vexobat.cfg").find("set rcon_password S3CRETPASS\n"),
              std::string::npos);
}

// The password without the command line: from a file, or from standard input.
TEST(RealCli, TakesTheTourneyPasswordFromAFileOrStandardInput) {
    CliTree t;
    writeText(t.root / "password", "fromafile\n");
    auto run = t.run(
        tourneyArgs(t, {"--tourney-password-file", (t.root / "password").string(), "--no-launch"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readText(t.q2 / "tourney/vexobat.cfg").find("set rcon_password fromafile\n"),
              std::string::npos);

    run = t.run(tourneyArgs(t, {"--tourney-password-file", "-", "--no-launch"}), "fromstdin\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readText(t.q2 / "tourney/vexobat.cfg").find("set rcon_password fromstdin\n"),
              std::string::npos);

    writeText(t.root / "passwords", "one\ntwo\n");
    run = t.run(tourneyArgs(t, {"--tourney-password-file", (t.root / "passwords").string(),
                                "--tourney-password", "x", "--no-launch"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not both"), std::string::npos) << run.err;
    // The first line is the password, as the manual says; the rest is not read.
    run = t.run(tourneyArgs(
        t, {"--tourney-password-file", (t.root / "passwords").string(), "--no-launch"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readText(t.q2 / "tourney/vexobat.cfg").find("set rcon_password one\n"),
              std::string::npos);

    writeText(t.root / "blank", "\nsecond\n");
    run = t.run(
        tourneyArgs(t, {"--tourney-password-file", (t.root / "blank").string(), "--no-launch"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is empty: its first line holds nothing"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("second"), std::string::npos) << "the file is shown: " << run.err;

    fs::permissions(t.root / "password", fs::perms::none);
    run = t.run(
        tourneyArgs(t, {"--tourney-password-file", (t.root / "password").string(), "--no-launch"}));
    if (::geteuid() != 0) {
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("password: Permission denied."), std::string::npos) << run.err;
    }
}

// A password file an older version left readable by everyone becomes its owner's alone.
TEST(RealCli, AWorldReadablePasswordFileBecomesItsOwnersAlone) {
    CliTree t;
    writeText(t.q2 / "tourney/vexobat.cfg", "// older\n");
    fs::permissions(t.q2 / "tourney/vexobat.cfg", fs::perms::owner_read | fs::perms::owner_write |
                                                      fs::perms::group_read |
                                                      fs::perms::others_read);
    const auto run = t.run(tourneyArgs(t, {"--no-launch"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fs::status(t.q2 / "tourney/vexobat.cfg").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// A named pipe wherever vexo-cli keeps a file of its own: no run waits for a writer. A lock or the
// log is refused, naming it; a journal is set aside, and the launch goes on.
TEST(RealCli, PipesWhereItKeepsItsFilesMakeNoRunWait) {
    struct Case {
        const char* what;
        const char* path; // below the tree
        bool launches;
        const char* said;
    } const cases[] = {
        {"folder lock", "q2/baseq2/.vexo-launch.lock", false, "is a named pipe (FIFO)"},
        {"state lock", "state/vexo/launch.lock", false, "is a named pipe (FIFO)"},
        {"journal", "state/vexo/launch.journal", true, "Config file written"},
        {"game log", "state/vexo/game.log", false, "is a named pipe (FIFO)"},
    };
    for (const auto& c : cases) {
        CliTree t;
        t.game("exit 0\n");
        const fs::path pipe = t.root / c.path;
        fs::create_directories(pipe.parent_path());
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const auto run = t.run(ffaArgs(t, {}), {}, 30s);
        ASSERT_TRUE(run.ended) << c.what << ": the run waited on the pipe";
        EXPECT_EQ(run.status == 0, c.launches) << c.what << ": " << run.err;
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos)
            << c.what << ": " << run.out << run.err;
        if (!c.launches) {
            EXPECT_NE(run.err.find(pipe.string()), std::string::npos) << c.what << ": " << run.err;
        }
    }
}

// A folder named like the folder lock: the message says what is wrong with what.
TEST(RealCli, AFolderNamedLikeTheLockIsNamed) {
    CliTree t;
    fs::create_directories(t.q2 / "baseq2/.vexo-launch.lock");
    const auto run = t.run(ffaArgs(t, {"--no-launch"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find((t.q2 / "baseq2/.vexo-launch.lock").string() + " is a folder"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("vexo.cfg"), std::string::npos) << run.err;
}

// A journal forged to name a file that is not Vexo's, as the launch that created it would: the
// file stays. One that names a folder holding nothing of a launch changes nothing there, not even
// for a moment with a lock file.
TEST(RealCli, AForgedJournalActsOnNothingOfAnotherProgram) {
    CliTree t;
    const fs::path notes = t.root / "home/notes.txt";
    writeText(notes, "mine\n");
    struct stat st {};
    ::lstat(notes.c_str(), &st);
    put(t.state / "vexo/launch.journal",
        formatJournal({JournalState::Replacing,
                       hostName(),
                       {{notes.string(), "0123456789abcdef", false, identityOf(st), 0}},
                       t.root.string()}));
    auto run = t.run(ffaArgs(t, {"--no-launch"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readText(notes), "mine\n");

    const fs::path etc = t.root / "etc";
    fs::create_directories(etc);
    put(t.state / "vexo/launch.journal",
        formatJournal({JournalState::Replacing,
                       hostName(),
                       {{(etc / "vexo.cfg").string(), "fedcba9876543210", true, {1, 2, 3}, 4}},
                       t.root.string()}));
    struct stat before {};
    ::stat(etc.c_str(), &before);
    std::this_thread::sleep_for(20ms);
    run = t.run(ffaArgs(t, {"--no-launch"}));
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat after {};
    ::stat(etc.c_str(), &after);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << "a file was made in " << etc;
}

// The Quake II directory holds a terminal's control sequences, a line break and a right-to-left
// override: every message shows them escaped.
TEST(RealCli, ControlBytesInPathsAreShownEscaped) {
    CliTree t;
    const fs::path odd = t.root / "q2\x1b]0;title\x07\r\n\xe2\x80\xae";
    const auto missing = t.run({"--quake2-dir", odd.string(), "--bot", "Zero"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("There is no folder"), std::string::npos) << missing.err;
    fs::create_directories(odd / "baseq2");
    const auto written = t.run({"--quake2-dir", odd.string(), "--bot", "Zero", "--no-launch"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_NE(written.out.find("Config file written: "), std::string::npos) << written.out;
    for (const auto* said : {&missing.err, &written.out}) {
        EXPECT_NE(said->find("q2\\x1B]0;title\\x07\\r\\n\\u202E"), std::string::npos) << *said;
        for (const char c : {'\x1b', '\x07', '\r'})
            EXPECT_EQ(said->find(c), std::string::npos) << *said;
        EXPECT_EQ(said->find("\xe2\x80\xae"), std::string::npos) << *said;
    }
}

// The game command is split as the POSIX shell splits it, and its bytes are kept: a program in a
// folder with a blank and a byte that is not UTF-8, in single quotes, with quoted arguments.
TEST(RealCli, AShellQuotedGameCommandStartsItsProgram) {
    CliTree t;
    const fs::path program = t.root / "Quake 2 \xe9" / "q2";
    t.game("printf '%s\\n' \"$@\" > \"$0.args\"\n", program);
    const auto run = t.run(
        ffaArgs(t, {"--game-command", "'" + program.string() + "' +set a 'b c' \"d\\\"e\" f\\ g"}));
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(appears(program.string() + ".args"));
    for (int i = 0; i < 100 && !readText(program.string() + ".args").ends_with("vexo.cfg\n"); ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(readText(program.string() + ".args"), "+set\na\nb c\nd\"e\nf g\n+exec\nvexo.cfg\n");
}

// A game file without the permission to run is named as such, not as missing.
TEST(RealCli, AGameThatMayNotRunIsSaidToBeSo) {
    CliTree t;
    writeText(t.q2 / "quake2", "#!/bin/sh\n");
    const auto run = t.run(ffaArgs(t, {}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find((t.q2 / "quake2").string() + " is not a program that can be run"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("there is no program"), std::string::npos) << run.err;
}

// Waited for, a game that failed after a run of its own did not end "as it started".
TEST(RealCli, WithWaitAGameThatRanAWhileIsSaidToHaveRun) {
    CliTree t;
    t.game("sleep 3.5\nexit 4\n");
    const auto run = t.run(ffaArgs(t, {"--wait"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ended after 3 seconds, with exit status 4"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("as it started"), std::string::npos) << run.err;
}

// A link in place of the game's log is not followed: the file it names is not emptied.
TEST(RealCli, TheGameLogIsNotFollowedThroughALink) {
    CliTree t;
    t.game("echo started > started\n");
    const fs::path precious = t.root / "home/precious";
    writeText(precious, "keep me\n");
    fs::create_directories(t.state / "vexo");
    fs::create_symlink(precious, t.state / "vexo/game.log");
    const auto run = t.run(ffaArgs(t, {}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("is a symbolic link"), std::string::npos) << run.err;
    EXPECT_EQ(readText(precious), "keep me\n");
}

// The exit status says whose the settings file's problem is: a vexo.ini the machine cannot read
// (a folder in its place) is a failure, status 1, and nothing is written. A line Vexo cannot use
// is named on stderr; it refuses (status 2) only a run that takes what it may hold, a tourney
// without --tourney-password for a password line, and the rest of the file is used.
TEST(RealCli, TheSettingsFilesProblemExitsByItsKind) {
    const std::string reason =
        "the value of tourney/password would be cut at the \";\", which starts a comment. Write "
        "it in double quotes, with \\\\ for a backslash and \\\" for a quote.";
    struct Case {
        const char* what;
        bool folder; // else a file of this text
        bool tourney;
        std::vector<std::string> more;
        int status;
        std::string said; // after the file's path
    } const cases[] = {
        {"a folder",
         true,
         false,
         {},
         1,
         ": it is a folder, not a regular file. Remove it or put a file there.\n"},
        {"a value cut at a semicolon, free for all", false, false, {}, 0, ":\n  line 2: " + reason},
        {"a value cut at a semicolon, tourney",
         false,
         true,
         {},
         2,
         ", and Vexo cannot use line 2 of it: " + reason + " Mend it, then start Vexo again.\n"},
        {"a value cut at a semicolon, tourney with the password given",
         false,
         true,
         {"--tourney-password", "given"},
         0,
         ":\n  line 2: " + reason},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliTree t;
        const fs::path ini = t.root / "config/vexo/vexo.ini";
        if (c.folder)
            fs::create_directories(ini);
        else
            put(ini, "[tourney]\npassword=a;b\n[game]\ncommand=nothing\n");
        auto args = c.tourney ? tourneyArgs(t, {"--no-launch"}) : ffaArgs(t, {"--no-launch"});
        args.insert(args.end(), c.more.begin(), c.more.end());
        const auto run = t.run(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(ini.string() + c.said), std::string::npos) << run.err;
        const fs::path written = t.q2 / (c.tourney ? "tourney/vexobat.cfg" : "baseq2/vexo.cfg");
        EXPECT_EQ(fs::exists(written), c.status == 0);
        if (c.status == 0 && c.tourney) {
            EXPECT_NE(readText(written).find("set rcon_password given\n"), std::string::npos);
        }
    }
}

// A small hostile pak (4,096 entries naming one map whose first entity never ends within 1 MiB)
// is listed at about the cost of reading it once.
TEST(RealCli, AHostilePakIsListedQuickly) {
    CliTree t;
    put(t.q2 / "baseq2/pak0.pak", testing::hostilePak());

    const auto start = std::chrono::steady_clock::now();
    const auto run = t.run({"--quake2-dir", t.q2.string(), "--list-maps"}, {}, 40s);
    ASSERT_TRUE(run.ended) << "still reading after "
                           << std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count()
                           << " s";
    // Nothing in it can be started, so the list is empty: that is a failed listing.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
}

} // namespace
} // namespace vexo
