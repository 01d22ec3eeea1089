// SPDX-License-Identifier: GPL-3.0-or-later
// A fault at each system call of a three-file launch, one at a time: before the launch is done
// every target stays as it was and the message names the file and the reason; after, the launch
// stands. Either way the next launch succeeds and leaves nothing behind.
#include "result_printers.h"
#include "step_script.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::snapshot;
using testing::StepScript;

struct Fault {
    const char* name;
    bool targetsExist;
    int error;
    std::vector<std::string> calls; // the calls this error fits; empty: all
    bool hardLinks = true;          // false: link() fails as on FAT, and backups are copies
};

void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

class StepFaults : public testing::TourneyLaunch {
protected:
    StepFaults() : TourneyLaunch(true) {}

    // The tree as each launch finds it: the folders, and the files of a launch before or none.
    void resetTree(bool targetsExist) {
        for (const auto& e : fs::directory_iterator(root))
            fs::remove_all(e.path());
        for (const auto& e : fs::directory_iterator(stateDir.path().toStdString()))
            fs::remove_all(e.path());
        fs::create_directories(root / "baseq2");
        fs::create_directories(root / "tourney");
        if (targetsExist)
            existingTargets();
    }

    // Whether the message names a file of the folder the failing step worked in, or one below the
    // folder it looked up on the way.
    bool namesItsFile(const std::string& message, const std::string& stepPath) const {
        const std::string state = stateDir.path().toStdString();
        if (stepPath.rfind(state, 0) == 0)
            return message.find(state) != std::string::npos;
        std::string folder = fs::path(stepPath).parent_path().string();
        if (stepPath.ends_with("/."))
            folder = stepPath.substr(0, stepPath.size() - 2);
        for (const auto& f : files) {
            const std::string own = fs::path(f.path).parent_path().string();
            const bool below = f.path.rfind(stepPath + "/", 0) == 0;
            if ((own == folder || own == stepPath || below) &&
                message.find(f.path) != std::string::npos)
                return true;
        }
        return false;
    }

    std::size_t commitStep(const std::vector<StepScript::Step>& trace) const {
        const std::string journal = stateDir.path().toStdString() + "/launch.journal";
        std::size_t commit = trace.size();
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].name == "rename" && trace[i].path == journal)
                commit = i;
        return commit;
    }
};

class EachStep : public StepFaults, public ::testing::WithParamInterface<Fault> {};

TEST_P(EachStep, FailsTheLaunchWholeOrNotAtAll) {
    const Fault& fault = GetParam();
    resetTree(fault.targetsExist);
    StepScript clean;
    if (!fault.hardLinks)
        clean.alwaysFailing["link"] = EPERM;
    ASSERT_EQ(write(files, &clean.steps), std::nullopt);
    const auto trace = clean.trace;
    // The journal's last replacement, which says the launch is done.
    const std::size_t commit = commitStep(trace);
    ASSERT_LT(commit, trace.size());
    const std::string reason = std::strerror(fault.error);

    std::size_t tried = 0;
    for (std::size_t k = 0; k < trace.size(); ++k) {
        if (!fault.calls.empty() &&
            std::find(fault.calls.begin(), fault.calls.end(), trace[k].name) == fault.calls.end())
            continue;
        SCOPED_TRACE("step " + std::to_string(k) + ": " + trace[k].name + " " + trace[k].path);
        ++tried;
        resetTree(fault.targetsExist);
        const auto before = snapshot(root);
        StepScript script;
        script.failures[k] = fault.error;
        if (!fault.hardLinks)
            script.alwaysFailing["link"] = EPERM;

        const auto failure = write(files, &script.steps);

        ASSERT_GT(script.trace.size(), k);
        ASSERT_EQ(script.trace[k].name, trace[k].name) << "the launch took another way";
        if (k <= commit) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find(reason), std::string::npos) << *failure;
            EXPECT_TRUE(namesItsFile(*failure, trace[k].path)) << *failure;
            EXPECT_EQ(snapshot(root), before);
            EXPECT_TRUE(stateLeft().empty());
        } else {
            EXPECT_EQ(failure, std::nullopt);
            for (const auto& f : files)
                EXPECT_EQ(readText(f.path), f.text);
        }
        expectNextAttemptSucceeds();
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_GT(tried, 0u);
}

const std::vector<std::string> kDiskFullCalls{"open", "write", "fsync", "close", "link", "rename"};

INSTANTIATE_TEST_SUITE_P(
    TourneyLaunch, EachStep,
    ::testing::Values(Fault{"InputOutputErrorOverOldFiles", true, EIO, {}},
                      Fault{"InputOutputErrorInAFreshTree", false, EIO, {}},
                      Fault{"DiskFullOverOldFiles", true, ENOSPC, kDiskFullCalls},
                      Fault{"DiskFullInAFreshTree", false, ENOSPC, kDiskFullCalls},
                      Fault{"OtherFileSystemOverOldFiles", true, EXDEV, {"link", "rename"}},
                      Fault{"OtherFileSystemInAFreshTree", false, EXDEV, {"rename"}},
                      Fault{"InputOutputErrorWithoutHardLinks", true, EIO, {}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// The second target cannot be replaced, and then putting the first one back fails too, at any
// step: the journal stays, and the next launch puts the files back before anything else.
TEST_F(StepFaults, APutBackCutShortIsFinishedByTheNextLaunch) {
    resetTree(true);
    const std::size_t firstFault = [&] {
        StepScript clean;
        EXPECT_EQ(write(files, &clean.steps), std::nullopt);
        std::size_t renames = 0;
        for (std::size_t i = 0; i < clean.trace.size(); ++i)
            if (clean.trace[i].name == "rename" && clean.trace[i].path == files[1].path)
                renames = i;
        return renames;
    }();
    ASSERT_GT(firstFault, 0u);
    resetTree(true);
    StepScript once;
    once.failures[firstFault] = EIO;
    ASSERT_TRUE(write(files, &once.steps).has_value());
    const std::size_t steps = once.trace.size();

    for (std::size_t k = firstFault + 1; k < steps; ++k) {
        SCOPED_TRACE("second fault at step " + std::to_string(k) + ": " + once.trace[k].name + " " +
                     once.trace[k].path);
        resetTree(true);
        const auto before = snapshot(root);
        StepScript twice;
        twice.failures = {{firstFault, EIO}, {k, ENOSPC}};

        const auto failure = write(files, &twice.steps);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(files[1].path + ": Input/output error"), std::string::npos)
            << *failure;

        ASSERT_EQ(write({}), std::nullopt);
        EXPECT_EQ(snapshot(root), before);
        EXPECT_TRUE(stateLeft().empty());
        if (::testing::Test::HasFailure())
            return;
    }
}

// Writes that take less than they were given: the rest is written, and a write that takes nothing
// at all means the disk is full.
TEST_F(StepFaults, ShortWritesAreCompletedAndAWriteOfNothingFails) {
    for (const bool takesNothing : {false, true}) {
        SCOPED_TRACE(takesNothing ? "a write of nothing" : "one byte at a time");
        resetTree(true);
        const auto before = snapshot(root);
        FileSteps steps = systemFileSteps();
        steps.write = [takesNothing](int fd, const void* data, std::size_t) -> ssize_t {
            return takesNothing ? 0 : ::write(fd, data, 1);
        };
        const auto failure = write(files, &steps);
        if (takesNothing) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find("No space left on device"), std::string::npos) << *failure;
            EXPECT_EQ(snapshot(root), before);
            EXPECT_TRUE(stateLeft().empty());
        } else {
            ASSERT_EQ(failure, std::nullopt);
            for (const auto& f : files)
                EXPECT_EQ(readText(f.path), f.text);
        }
    }
}

} // namespace
} // namespace vexo
