// SPDX-License-Identifier: GPL-3.0-or-later
// Launches of several processes into one tree at once: every state a reader finds between two
// launches, and the state at the end, is the whole set of files of one launch.
#include "child_process.h"
#include "file_steps.h"
#include "folder_lock.h"
#include "result_printers.h"
#include "step_script.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::readText;
using testing::snapshot;
using testing::StepScript;

constexpr int kProcesses = 8;
constexpr int kLaunches = 20;

struct Sharing {
    const char* name;
    bool oneStateFolder; // one user, or as many users as processes (only the folder locks hold)
};

void PrintTo(const Sharing& s, std::ostream* os) {
    *os << s.name;
}

class SimultaneousLaunches : public testing::TourneyLaunch,
                             public ::testing::WithParamInterface<Sharing> {
protected:
    SimultaneousLaunches() : TourneyLaunch(true) {}

    // The launch that wrote each file, "" for a file that does not exist, or "?" for a file that
    // is not a launch's.
    std::vector<std::string> writers() const {
        std::vector<std::string> tags;
        for (const auto& f : files) {
            if (!fs::exists(f.path)) {
                tags.push_back("");
                continue;
            }
            const std::string text = readText(f.path);
            tags.push_back(text.rfind(f.text, 0) == 0 ? text.substr(f.text.size()) : "?");
        }
        return tags;
    }
};

TEST_P(SimultaneousLaunches, NeverMixTheirFiles) {
    std::vector<std::unique_ptr<QTemporaryDir>> stateFolders;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int p = 0; p < kProcesses; ++p) {
        std::string state = stateDir.path().toStdString();
        if (!GetParam().oneStateFolder) {
            stateFolders.push_back(std::make_unique<QTemporaryDir>(memoryFolder()));
            state = stateFolders.back()->path().toStdString();
        }
        std::vector<std::string> args{WRITER_HELPER,
                                      "--state",
                                      state,
                                      "--repeat",
                                      std::to_string(kLaunches),
                                      "--tag",
                                      "p" + std::to_string(p),
                                      "--lock-wait-ms",
                                      "60000"};
        for (const auto& f : files) {
            args.push_back(f.path);
            args.push_back(f.text);
        }
        children.push_back(std::make_unique<ChildProcess>(args));
        ASSERT_TRUE(children.back()->started());
    }

    // A reader between launches holds the folders' locks, as a launch does.
    const auto allEnded = [&] {
        for (auto& c : children)
            if (c->running())
                return false;
        return true;
    };
    std::set<std::string> seen;
    int reads = 0;
    while (!allEnded()) {
        FolderLocks locks(systemFileSteps());
        const auto locked = locks.acquire({(root / "baseq2").string(), (root / "tourney").string()},
                                          std::chrono::seconds(60), false);
        ASSERT_EQ(locked.error, 0);
        const auto tags = writers();
        locks.release();
        EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), 1u)
            << ::testing::PrintToString(tags);
        seen.insert(tags[0]);
        ++reads;
        // Room for the launches to take the locks.
        std::this_thread::yield();
    }
    for (auto& c : children)
        EXPECT_EQ(c->wait(), 0);

    const auto tags = writers();
    EXPECT_EQ(std::set<std::string>(tags.begin(), tags.end()).size(), 1u)
        << ::testing::PrintToString(tags);
    EXPECT_EQ(tags[0].substr(tags[0].find(':')), ":" + std::to_string(kLaunches - 1) + "\n");
    EXPECT_EQ(snapshot(root).size(), 5u) << "two folders and three files, nothing else";
    EXPECT_TRUE(stateLeft().empty());
    for (const auto& s : stateFolders)
        EXPECT_TRUE(snapshot(s->path().toStdString()).empty());
    ::testing::Test::RecordProperty("reads", reads);
    ::testing::Test::RecordProperty("launches seen", static_cast<int>(seen.size()));
}

// A launch that holds the locks and does not finish: the next one waits a while, then says what
// holds it up; once the holder is killed, its locks go with it.
TEST_P(SimultaneousLaunches, WaitForALaunchInProgressThenGiveUpSayingWhy) {
    const bool oneUser = GetParam().oneStateFolder;
    QTemporaryDir ownState(memoryFolder());
    const std::string holderState =
        oneUser ? stateDir.path().toStdString() : ownState.path().toStdString();
    // The holder stops when it starts its first new file, every lock taken.
    std::size_t firstWrite = 0;
    {
        StepScript script;
        ASSERT_EQ(write(files, &script.steps), std::nullopt);
        while (firstWrite < script.trace.size() &&
               (script.trace[firstWrite].path.find("/.vexo-") == std::string::npos ||
                !script.trace[firstWrite].path.ends_with(".new")))
            ++firstWrite;
        ASSERT_LT(firstWrite, script.trace.size()) << "no new file written";
    }
    std::vector<std::string> args{WRITER_HELPER, "--state", holderState, "--stop-before-step",
                                  std::to_string(firstWrite)};
    for (const auto& f : files) {
        args.push_back(f.path);
        args.push_back(f.text + "holder\n");
    }
    ChildProcess holder(args);
    ASSERT_TRUE(holder.started());
    ASSERT_TRUE(holder.waitUntilStopped());

    FileWriterSetup waiting = setup();
    waiting.lockWait = std::chrono::milliseconds(300);
    const auto failure = writeFilesAtomically(files, waiting);
    ASSERT_TRUE(failure.has_value());
    const std::string again = "; try again when it has finished.";
    if (oneUser) {
        EXPECT_EQ(*failure, "Another launch is still writing its files" + again);
    } else {
        // The first folder the holder locked, baseq2 or tourney.
        const std::string busy = "Another launch is writing into the folder " + root.string();
        EXPECT_TRUE(*failure == busy + "/baseq2" + again || *failure == busy + "/tourney" + again)
            << *failure;
    }

    holder.kill();
    ASSERT_EQ(writeFilesAtomically(files, waiting), std::nullopt);
    for (const auto& f : files)
        EXPECT_EQ(readText(f.path), f.text);
    EXPECT_EQ(snapshot(root).size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(TourneyLaunch, SimultaneousLaunches,
                         ::testing::Values(Sharing{"OneUser", true},
                                           Sharing{"ADifferentUserEach", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The folders a launch writes into, in the order it locks them.
std::vector<std::string> lockOrder(const std::vector<StepScript::Step>& trace) {
    std::vector<std::string> order;
    for (const auto& s : trace)
        if (s.name == "flock" && s.path.ends_with(kFolderLockName) &&
            std::find(order.begin(), order.end(), s.path) == order.end())
            order.push_back(s.path);
    return order;
}

// Two launches that name the same folders in opposite orders lock them in one order, so that
// neither waits for the other in a circle: the one order of the folders on disk.
class OppositeLaunches : public testing::TourneyLaunch {
protected:
    OppositeLaunches() : TourneyLaunch(true) {}
};

TEST_F(OppositeLaunches, LockTheirFoldersInOneOrderWhateverOrderTheyNameThem) {
    std::vector<FileToWrite> reversed(files.rbegin(), files.rend());
    StepScript forward;
    StepScript backward;
    ASSERT_EQ(write(files, &forward.steps), std::nullopt);
    ASSERT_EQ(write(reversed, &backward.steps), std::nullopt);
    EXPECT_EQ(lockOrder(forward.trace).size(), 2u);
    EXPECT_EQ(lockOrder(forward.trace), lockOrder(backward.trace));

    // And at once, as two users whose state folders differ: only the folder locks keep them
    // apart, and a circle would make both give up after their wait.
    std::vector<std::unique_ptr<QTemporaryDir>> states;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const auto* set : {&files, &reversed}) {
        states.push_back(std::make_unique<QTemporaryDir>(memoryFolder()));
        std::vector<std::string> args{WRITER_HELPER,
                                      "--state",
                                      states.back()->path().toStdString(),
                                      "--repeat",
                                      "20",
                                      "--tag",
                                      "t",
                                      "--lock-wait-ms",
                                      "20000"};
        for (const auto& f : *set) {
            args.push_back(f.path);
            args.push_back(f.text);
        }
        children.push_back(std::make_unique<ChildProcess>(args));
        ASSERT_TRUE(children.back()->started());
    }
    for (auto& c : children)
        EXPECT_EQ(c->wait(), 0);
}

} // namespace
} // namespace vexo
