// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_launcher.h"
#include "result_printers.h"
#include "test_files.h"
#include "within_time.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::readText;
using testing::writeText;
using Lines = std::vector<std::string>;

// Signal 0 only checks that the process exists and may be signalled; pid 0 or below is refused
// because kill would then address process groups.
bool running(long long pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// Waits for a game the test ended to be gone; it is not the test's child, so this can only poll.
bool gone(long long pid) {
    // At most 600 polls of 10 ms, so about six seconds before the game counts as still there.
    for (int i = 0; i < 600 && running(pid); ++i)
        std::this_thread::sleep_for(10ms);
    return !running(pid);
}

// Stand-in games are shell scripts in a temporary Quake II directory; the log goes to a state
// folder that does not exist yet.
class GameLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        q2 = root / "quake2";
        fs::create_directories(q2);
        // The log's folder does not exist yet, so a start must create state/vexo before writing
        // game.log.
        watch.logFile = (root / "state/vexo/game.log").string();
    }
    void TearDown() override {
        // Kills any started game still alive, so that no "sleep 600" outlives the test.
        for (const long long pid : started) {
            if (running(pid))
                ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    // Writes the script as q2/quake2, lets the owner run it, and asks for it to run with "+exec
    // vexo.cfg" from q2 with a trailing slash.
    LaunchRequest game(const std::string& script) {
        const fs::path p = q2 / "quake2";
        writeText(p, "#!/bin/sh\n" + script);
        fs::permissions(p, fs::perms::owner_all);
        return {p.string(), {"+exec", "vexo.cfg"}, q2.string() + "/"};
    }
    // Each started pid is kept for TearDown; a failed start gives an empty run after the failure
    // is reported.
    GameRun start(const LaunchRequest& request) {
        const auto r = startGame(request, watch);
        EXPECT_TRUE(r.ok()) << r.message();
        if (!r.ok())
            return {};
        started.push_back(r->pid);
        return *r;
    }

    QTemporaryDir dir;
    fs::path root, q2;
    GameWatch watch;
    std::vector<long long> started;
};

TEST_F(GameLauncherTest, AGameThatFailsAtOnceIsReportedWithItsStatusAndLastLines) {
    std::string script;
    for (int i = 1; i <= 12; ++i)
        script += "echo line " + std::to_string(i) + "\n";
    // Stderr lines are mixed in between stdout lines, and pwd -P prints the physical working
    // directory, which is why canonical(q2) is expected.
    script +=
        "echo \"args $*\" >&2\npwd -P\necho \"Couldn't load pics/colormap.pcx\" >&2\nexit 3\n";
    const auto run = start(game(script));
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.failed());
    EXPECT_FALSE(run.end.crashed);
    EXPECT_EQ(run.end.status, 3);
    const Lines expected{"line 5",
                         "line 6",
                         "line 7",
                         "line 8",
                         "line 9",
                         "line 10",
                         "line 11",
                         "line 12",
                         "args +exec vexo.cfg",
                         fs::canonical(q2).string(),
                         "Couldn't load pics/colormap.pcx"};
    EXPECT_EQ(run.end.lastLines, Lines(expected.end() - 10, expected.end()));
    EXPECT_NE(readText(watch.logFile).find("line 1\n"), std::string::npos);
}

TEST_F(GameLauncherTest, ACrashIsReportedWithTheSignal) {
    // kill -SEGV $$ makes the shell kill itself, so the status is the signal's number and the run
    // counts as a crash.
    const auto run = start(game("echo dying\nkill -SEGV $$\n"));
    ASSERT_TRUE(run.ended);
    EXPECT_TRUE(run.failed());
    EXPECT_TRUE(run.end.crashed);
    EXPECT_EQ(run.end.status, SIGSEGV);
    EXPECT_FALSE(run.end.signalName.empty());
    EXPECT_EQ(run.end.lastLines, Lines{"dying"});
}

TEST_F(GameLauncherTest, AGameStillRunningIsLeftRunning) {
    watch.watchFor = 300ms;
    // exec replaces the shell with sleep, so the pid stays the running game; the 300 ms watch ends
    // first, so the run has not ended.
    const auto run = start(game("echo started\nexec sleep 600\n"));
    EXPECT_FALSE(run.ended);
    EXPECT_TRUE(running(run.pid));
    // The output can reach the log after the start returned, so the log is polled for up to about
    // six seconds.
    for (int i = 0; i < 600 && readText(watch.logFile).empty(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(readText(watch.logFile), "started\n");
    ::kill(static_cast<pid_t>(run.pid), SIGKILL);
    EXPECT_TRUE(gone(run.pid));
}

TEST_F(GameLauncherTest, AGameOutlivesTheProgramThatStartedIt) {
    // The program that starts the game is a child of the test, which then exits.
    const auto request = game("exec sleep 600\n");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The forked child plays the launcher: it starts the game, sends the pid back through the
    // pipe, and leaves with _exit so nothing of the test runs again in it.
    const pid_t vexo = ::fork();
    if (vexo == 0) {
        GameWatch quick = watch;
        quick.watchFor = 100ms;
        const auto r = startGame(request, quick);
        // A failed start sends 0, which running() treats as no game, so the last check fails.
        const long long pid = r.ok() ? r->pid : 0;
        (void)!::write(pipeFds[1], &pid, sizeof pid);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    long long pid = 0;
    ASSERT_EQ(::read(pipeFds[0], &pid, sizeof pid), static_cast<ssize_t>(sizeof pid));
    ::close(pipeFds[0]);
    // Kept before the wait, so TearDown kills the game even if a later check fails.
    started.push_back(pid);
    int status = 0;
    ASSERT_EQ(::waitpid(vexo, &status, 0), vexo);
    EXPECT_TRUE(running(pid)) << "the game ended with the program that started it";
}

TEST_F(GameLauncherTest, WaitModeWaitsForTheEndAndItsStatus) {
    watch.waitForEnd = true;
    // With no watch at all, only waiting for the end gives the end and its status.
    watch.watchFor = 0ms;
    const auto run = start(game("sleep 0.3\necho done\n"));
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.failed());
    EXPECT_EQ(run.end.status, 0);
    EXPECT_TRUE(run.end.lastLines.empty()) << "only a failure carries the output";
    EXPECT_EQ(readText(watch.logFile), "done\n");
}

TEST_F(GameLauncherTest, TheLogIsReplacedAtEachStart) {
    // The first run's output must be gone from the log once the second start writes it.
    start(game("echo first run\nexit 1\n"));
    const auto second = start(game("echo second\nexit 2\n"));
    EXPECT_EQ(second.end.lastLines, Lines{"second"});
    EXPECT_EQ(readText(watch.logFile), "second\n");
}

TEST_F(GameLauncherTest, AProgramThatCannotStartIsNamedWithTheReason) {
    writeText(q2 / "text", "just text\n");
    fs::permissions(q2 / "text", fs::perms::owner_read | fs::perms::owner_write);
    writeText(q2 / "badinterpreter", "#!/nonexistent/interpreter\n");
    fs::permissions(q2 / "badinterpreter", fs::perms::owner_all);
    const struct {
        const char* name;
        std::string program;
        std::string directory;
        const char* reason;
    } cases[] = {
        {"missing", (q2 / "missing").string(), q2.string(), "does not exist"},
        {"not executable", (q2 / "text").string(), q2.string(), "not a program"},
        {"a folder", q2.string(), q2.string(), "not a program"},
        {"its interpreter is missing", (q2 / "badinterpreter").string(), q2.string(),
         "No such file or directory"},
        {"its folder is missing", (q2 / "badinterpreter").string(), (root / "nowhere").string(),
         "cannot be entered"},
    };
    for (const auto& c : cases) {
        // Each case is started with no arguments; the message must name the program and give the
        // reason.
        const auto r = startGame({c.program, {}, c.directory}, watch);
        ASSERT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.message().find(c.program), std::string::npos) << c.name << ": " << r.message();
        EXPECT_NE(r.message().find(c.reason), std::string::npos) << c.name << ": " << r.message();
    }
}

// Waited for to its end, a game that ran longer than the watch of its start did not end "as it
// started": the message says how long it ran.
TEST_F(GameLauncherTest, WaitModeSaysHowLongAGameThatFailedRan) {
    watch.waitForEnd = true;
    watch.watchFor = 200ms;
    // The 200 ms watch ends long before the exit, so the end is not at the start, and 1.2 seconds
    // is counted as 1 whole second.
    const auto request = game("sleep 1.2\nexit 1\n");
    const auto run = start(request);
    ASSERT_TRUE(run.ended);
    EXPECT_FALSE(run.end.atStart);
    EXPECT_EQ(run.end.seconds, 1);
    const auto said = gameEndedMessage(request, run.end, watch.logFile, nativePaths());
    EXPECT_NE(said.find("ended after 1 second, with exit status 1"), std::string::npos) << said;
}

// The log's name taken by something else: a pipe, which would make the start wait for a reader,
// a folder, or a link, whose target would be emptied. The game is not started, the message says
// what stands where, and nothing is emptied.
TEST_F(GameLauncherTest, ALogThatIsNoFileIsRefusedAndNothingIsEmptied) {
    const fs::path log = watch.logFile;
    fs::create_directories(log.parent_path());
    const fs::path precious = root / "precious.txt";
    const struct {
        const char* name;
        std::function<void()> make;
        const char* found;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, "a named pipe (FIFO)"},
        {"folder", [&] { fs::create_directories(log / "inside"); }, "a folder"},
        {"link", [&] { fs::create_symlink(precious, log); }, "a symbolic link"},
    };
    for (const auto& c : cases) {
        // The target file is written again before each case, so each case's check of it stands on
        // its own.
        writeText(precious, "keep me\n");
        c.make();
        const auto request = game("touch started\n");
        // The start runs under a 20 second limit; a start that waits on a pipe with no reader
        // gives an empty result instead of hanging the test.
        const auto said = testing::withinTime(std::chrono::seconds(20), [&] {
            const auto r = startGame(request, watch);
            return r ? std::string("started") : r.message();
        });
        ASSERT_TRUE(said.has_value()) << c.name << ": the start waited on the log";
        EXPECT_NE(said->find(log.string() + " is " + c.found), std::string::npos)
            << c.name << ": " << *said;
        EXPECT_EQ(readText(precious), "keep me\n") << c.name;
        EXPECT_FALSE(fs::exists(q2 / "started")) << c.name;
        // The pipe, folder or link is taken away so the next case can make its own at the log's
        // name.
        fs::remove_all(log);
    }
}

} // namespace
} // namespace vexo
