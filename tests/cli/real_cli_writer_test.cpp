// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli writing a launch's files from outside, on a machine that limits or misleads it: a file
// size limit (ulimit -f), a link at a launch file that leads out of the Quake II folder.
#include "real_cli.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::CliProcessRun;
using testing::CliTree;
using testing::vexoCli;

// vexo-cli under a file size limit of `bytes`, its output into a pipe, which the limit does not
// touch. The status is -1 when a signal ended it.
CliProcessRun runUnderFileSizeLimit(const CliTree& t, const std::vector<std::string>& args,
                                    rlim_t bytes) {
    int out[2];
    if (::pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = vexoCli();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto env = t.environment();
    std::vector<char*> envp;
    for (const auto& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // The child inherits the limit; this process writes nothing while it holds.
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limited = before;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::setrlimit(RLIMIT_FSIZE, &before);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    CliProcessRun run;
    char buffer[4096];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        run.out.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned == 0 && ::waitpid(pid, &status, 0) == pid) {
        run.ended = true;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// `ulimit -f` too small for the files: the launch fails as on a full disk, saying which file and
// why, and leaves the tree as it was; the file size signal does not end the program unheard.
TEST(RealCliWriter, AFileSizeLimitIsAFailureLikeAnyOther) {
    CliTree t;
    testing::writeText(t.q2 / "baseq2/vexo.cfg", "// before\n");
    const auto run = runUnderFileSizeLimit(
        t, {"--quake2-dir", t.q2.string(), "--bot", "Zero", "--no-launch"}, 64);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("Cannot write the file "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": File too large"), std::string::npos) << run.out;
    EXPECT_EQ(testing::readText(t.q2 / "baseq2/vexo.cfg"), "// before\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(t.q2 / "baseq2"), fs::directory_iterator()), 1);
}

// vexo.cfg linked to a file of the user's outside the tree: the launch is refused, naming the link
// and where it leads, and nothing is written there or beside it.
TEST(RealCliWriter, ALinkOutOfTheTreeIsRefused) {
    CliTree t;
    testing::writeText(t.root / "home/notes.txt", "mine\n");
    fs::create_symlink("../../home/notes.txt", t.q2 / "baseq2/vexo.cfg");

    const auto run = t.run({"--quake2-dir", t.q2.string(), "--bot", "Zero", "--no-launch"});

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Cannot write the file " + (t.q2 / "baseq2/vexo.cfg").string() +
                           ": it is a link to " + (t.root / "home/notes.txt").string() +
                           ", outside the Quake II folder " + t.q2.string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(testing::readText(t.root / "home/notes.txt"), "mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(t.root / "home"), fs::directory_iterator()), 1);
}

} // namespace
} // namespace vexo
