// SPDX-License-Identifier: GPL-3.0-or-later
// Launches killed at any moment: by the end of the next launch, whatever that one writes and
// wherever, the killed launch's files are all old or all new, and nothing of it is left behind.
#include "child_process.h"
#include "result_printers.h"
#include "step_script.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <thread>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::readText;
using testing::snapshot;
using testing::StepScript;
using testing::writeText;

// What each file of a launch holds; kAbsent for a file that does not exist.
using FileSet = std::vector<std::string>;
const std::string kAbsent = "(no file)";

class KilledLaunch : public testing::TourneyLaunch {
protected:
    KilledLaunch() : TourneyLaunch(true), other(memoryFolder()) {}

    void SetUp() override {
        TourneyLaunch::SetUp();
        ASSERT_TRUE(other.isValid());
        otherTarget = fs::path(other.path().toStdString()) / "baseq2/vexo.cfg";
        oldFiles = withTexts("the launch before");
        newFiles = withTexts("the killed launch");
    }

    std::vector<FileToWrite> withTexts(const std::string& what) const {
        auto set = files;
        for (std::size_t i = 0; i < set.size(); ++i)
            set[i].text = "// " + what + ", file " + std::to_string(i + 1) + "\n";
        return set;
    }

    static FileSet textsOf(const std::vector<FileToWrite>& set) {
        FileSet texts;
        for (const auto& f : set)
            texts.push_back(f.text);
        return texts;
    }

    // Both trees and the state folder as a launch finds them: the old files, or none.
    void reset(bool oldFilesExist) {
        for (const auto* d : {&dir, &stateDir, &other})
            for (const auto& e : fs::directory_iterator(d->path().toStdString()))
                fs::remove_all(e.path());
        fs::create_directories(root / "baseq2");
        fs::create_directories(root / "tourney");
        fs::create_directories(otherTarget.parent_path());
        if (oldFilesExist)
            for (const auto& f : oldFiles)
                writeText(f.path, f.text);
    }

    FileSet targets() const {
        FileSet texts;
        for (const auto& f : files)
            texts.push_back(fs::exists(f.path) ? readText(f.path) : kAbsent);
        return texts;
    }

    ChildProcess launchInAnotherProcess(const std::vector<FileToWrite>& set,
                                        std::vector<std::string> options) const {
        std::vector<std::string> args{WRITER_HELPER, "--state", stateDir.path().toStdString()};
        args.insert(args.end(), options.begin(), options.end());
        for (const auto& f : set) {
            args.push_back(f.path);
            args.push_back(f.text);
        }
        return ChildProcess(args);
    }

    // The launch after the killed one: into another tree, or one file of the killed launch's.
    void nextLaunch(bool sameTree) {
        const fs::path target = sameTree ? fs::path(files[0].path) : otherTarget;
        ASSERT_EQ(write({{target.string(), "// the next launch\n"}}), std::nullopt);
        EXPECT_EQ(readText(target), "// the next launch\n");
    }

    // The killed launch's files that the next launch left alone are those of one of `sets`, and
    // neither launch left anything else behind.
    void expectOneWholeSet(const std::vector<FileSet>& sets, bool sameTree) {
        const std::size_t first = sameTree ? 1 : 0;
        const FileSet held = targets();
        bool whole = false;
        for (const auto& set : sets)
            whole = whole || std::equal(held.begin() + first, held.end(), set.begin() + first);
        EXPECT_TRUE(whole) << ::testing::PrintToString(held);
        for (const auto& [path, what] : snapshot(root))
            EXPECT_EQ(fs::path(path).filename().string().rfind(".vexo", 0), std::string::npos)
                << path;
        EXPECT_EQ(snapshot(other.path().toStdString()).size(), fs::exists(otherTarget) ? 2u : 1u);
        EXPECT_TRUE(stateLeft().empty()) << ::testing::PrintToString(stateLeft());
    }

    // The number of system calls of the killed launch when nobody kills it.
    std::size_t stepsOfALaunch(bool oldFilesExist) {
        reset(oldFilesExist);
        StepScript script;
        EXPECT_EQ(write(newFiles, &script.steps), std::nullopt);
        return script.trace.size();
    }

    // Nobody may read the server password but its owner while it is being written.
    void expectThePasswordUnreadableByOthers() {
        for (const auto& e : fs::recursive_directory_iterator(root)) {
            if (e.is_regular_file() && readText(e.path()) == newFiles[1].text) {
                EXPECT_EQ(testing::modeOf(e.path()) & 077, 0u) << e.path();
            }
        }
    }

    // The old files, and the killed launch's first file replaced: the next launch must put it back.
    void killedBetweenTwoRenames() {
        reset(true);
        std::size_t secondRename = 0;
        {
            StepScript script;
            ASSERT_EQ(write(newFiles, &script.steps), std::nullopt);
            while (secondRename < script.trace.size() &&
                   (script.trace[secondRename].name != "rename" ||
                    script.trace[secondRename].path != files[1].path))
                ++secondRename;
            ASSERT_LT(secondRename, script.trace.size()) << "no rename of " << files[1].path;
        }
        reset(true);
        ChildProcess child =
            launchInAnotherProcess(newFiles, {"--stop-before-step", std::to_string(secondRename)});
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.waitUntilStopped());
        child.kill();
        ASSERT_EQ(readText(files[0].path), newFiles[0].text) << "killed after the first rename";
    }

    QTemporaryDir other;
    fs::path otherTarget;
    std::vector<FileToWrite> oldFiles;
    std::vector<FileToWrite> newFiles;
};

class KilledAtEachStep : public KilledLaunch, public ::testing::WithParamInterface<bool> {};

TEST_P(KilledAtEachStep, LeavesItsFilesWholeAfterTheNextLaunch) {
    const bool oldFilesExist = GetParam();
    const FileSet before = oldFilesExist ? textsOf(oldFiles) : FileSet(3, kAbsent);
    const std::size_t steps = stepsOfALaunch(oldFilesExist);
    ASSERT_GT(steps, 20u);

    for (std::size_t step = 0; step <= steps; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        reset(oldFilesExist);
        ChildProcess child =
            launchInAnotherProcess(newFiles, {"--stop-before-step", std::to_string(step)});
        ASSERT_TRUE(child.started());
        if (child.waitUntilStopped()) {
            if (!oldFilesExist)
                expectThePasswordUnreadableByOthers();
            child.kill();
        } else {
            EXPECT_EQ(step, steps) << "the launch ended before it got there";
            EXPECT_EQ(child.wait(), 0);
        }
        const bool sameTree = step % 2 == 1;
        nextLaunch(sameTree);
        expectOneWholeSet({before, textsOf(newFiles)}, sameTree);
        if (::testing::Test::HasFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(TourneyLaunch, KilledAtEachStep, ::testing::Bool(), [](const auto& test) {
    return std::string(test.param ? "OverOldFiles" : "InAFreshTree");
});

// Kills at random moments of a launch slowed down a little, so that they fall anywhere, system
// calls included; the seed is fixed, so that a failure can be reproduced.
TEST_F(KilledLaunch, AtRandomMomentsLeavesItsFilesWholeAfterTheNextLaunch) {
    const std::vector<std::string> slow{"--step-delay-us", "50"};
    reset(true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(launchInAnotherProcess(newFiles, slow).wait(), 0);
    const auto lasts = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);

    std::mt19937 random(20240611);
    std::uniform_int_distribution<long> moment(0, lasts.count());
    for (int i = 0; i < 60; ++i) {
        const long after = moment(random);
        SCOPED_TRACE("killed after " + std::to_string(after) + " us");
        reset(true);
        ChildProcess child = launchInAnotherProcess(newFiles, slow);
        ASSERT_TRUE(child.started());
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        child.kill();
        nextLaunch(i % 2 == 1);
        expectOneWholeSet({textsOf(oldFiles), textsOf(newFiles)}, i % 2 == 1);
        if (::testing::Test::HasFailure())
            return;
    }
}

// The launch after a killed one is killed too, while it puts the first one's files back or
// later; the third launch finds the files of one of the three launches, whole.
TEST_F(KilledLaunch, AndTheLaunchAfterItKilledTooLeaveOneWholeSet) {
    const std::size_t steps = stepsOfALaunch(true);
    const auto third = withTexts("the launch after the killed one");
    std::mt19937 random(20240612);
    std::uniform_int_distribution<std::size_t> step(0, steps - 1);
    std::uniform_int_distribution<std::size_t> laterStep(0, 2 * steps);
    for (int i = 0; i < 30; ++i) {
        reset(true);
        const std::size_t first = step(random);
        const std::size_t second = laterStep(random);
        SCOPED_TRACE("killed before steps " + std::to_string(first) + " and " +
                     std::to_string(second));
        const std::vector<std::pair<const std::vector<FileToWrite>*, std::size_t>> launches{
            {&newFiles, first}, {&third, second}};
        for (const auto& [set, at] : launches) {
            ChildProcess child =
                launchInAnotherProcess(*set, {"--stop-before-step", std::to_string(at)});
            ASSERT_TRUE(child.started());
            if (child.waitUntilStopped())
                child.kill();
        }
        nextLaunch(false);
        expectOneWholeSet({textsOf(oldFiles), textsOf(newFiles), textsOf(third)}, false);
        if (::testing::Test::HasFailure())
            return;
    }
}

// Killed between two renames, so that the next launch must put files back; that launch fails in
// turn at each of its system calls. Whatever it got to, the one after it puts them back whole.
TEST_F(KilledLaunch, APutBackThatFailsAtAnyStepIsFinishedByTheLaunchAfter) {
    killedBetweenTwoRenames();
    if (::testing::Test::HasFatalFailure())
        return;

    // The killed state, kept aside so that each attempt starts from it: the same files under
    // second names, since a copy would be other files, which the journal does not act on.
    QTemporaryDir saved(memoryFolder());
    const fs::path keptTree = fs::path(saved.path().toStdString()) / "tree";
    const fs::path keptState = fs::path(saved.path().toStdString()) / "state";
    const auto copyInto = [](const fs::path& from, const fs::path& to) {
        for (const auto& e : fs::directory_iterator(to))
            fs::remove_all(e.path());
        fs::copy(from, to,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                     fs::copy_options::create_hard_links);
    };
    fs::create_directories(keptTree);
    fs::create_directories(keptState);
    copyInto(root, keptTree);
    copyInto(stateDir.path().toStdString(), keptState);
    StepScript clean;
    ASSERT_EQ(write({}, &clean.steps), std::nullopt);

    for (std::size_t k = 0; k < clean.trace.size(); ++k) {
        SCOPED_TRACE("fault at step " + std::to_string(k) + ": " + clean.trace[k].name + " " +
                     clean.trace[k].path);
        copyInto(keptTree, root);
        copyInto(keptState, stateDir.path().toStdString());
        StepScript faulty;
        faulty.failures[k] = EIO;
        const auto failure = write({}, &faulty.steps);
        if (failure) {
            EXPECT_NE(failure->find("Input/output error"), std::string::npos) << *failure;
        }

        ASSERT_EQ(write({}), std::nullopt);
        expectOneWholeSet({textsOf(oldFiles)}, false);
        if (::testing::Test::HasFailure())
            return;
    }
}

// A launch killed while it replaced its files, and then a whole launch that kept its journal in
// another state folder (another account, sudo, a sandbox): the killed launch's journal, found
// later, must not put its old files back over the newer launch's. The set is left as it is,
// which is said once.
TEST_F(KilledLaunch, ItsJournalDoesNotUndoANewerLaunchOfAnotherStateFolder) {
    killedBetweenTwoRenames();
    if (::testing::Test::HasFatalFailure())
        return;

    const auto newer = withTexts("the newer launch");
    QTemporaryDir otherState(memoryFolder());
    FileWriterSetup elsewhere = setup();
    elsewhere.stateDirectory = otherState.path().toStdString();
    ASSERT_EQ(writeFilesAtomically(newer, elsewhere), std::nullopt);

    std::vector<std::string> notes;
    FileWriterSetup again = setup();
    again.notes = &notes;
    ASSERT_EQ(writeFilesAtomically({}, again), std::nullopt);
    EXPECT_EQ(targets(), textsOf(newer));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("has been written since"), std::string::npos) << notes[0];

    notes.clear();
    ASSERT_EQ(writeFilesAtomically({}, again), std::nullopt);
    EXPECT_TRUE(notes.empty()) << "said once";
    EXPECT_EQ(targets(), textsOf(newer));
}

} // namespace
} // namespace vexo
