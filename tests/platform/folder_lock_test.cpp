// SPDX-License-Identifier: GPL-3.0-or-later
// The lock a launch holds on each folder it writes into: one holder at a time, also when the
// holder before lets go between another launch's open and lock, and a launch waits five seconds
// for a holder before it gives up, as the README promises.
#include "folder_lock.h"
#include "hooked_file_steps.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    fs::path root = fs::path(dir.path().toStdString());
    std::string lockFile = (root / kFolderLockName).string();
};

// The holder before removes the lock file and lets go just after the next launch opened it: that
// launch then locks a file that no longer has the name, and must take the lock anew, on the file
// a third launch would open, or both would hold the folder.
TEST_F(FolderLockTest, ALockOnAFileGoneFromItsNameIsTakenAnew) {
    FolderLock before(systemFileSteps());
    ASSERT_EQ(before.acquire(lockFile, 0ms), 0);
    bool letGo = false;
    const FileSteps racing = hookedFileSteps([&](const StepCall& call) {
        if (std::string(call.name) == "flock" && !letGo) {
            letGo = true;
            EXPECT_TRUE(before.release());
        }
        return 0;
    });

    FolderLock next(racing);
    ASSERT_EQ(next.acquire(lockFile, 5s), 0);
    ASSERT_TRUE(letGo);
    FolderLock third(systemFileSteps());
    EXPECT_EQ(third.acquire(lockFile, 0ms), EWOULDBLOCK) << "two launches hold the folder";

    EXPECT_TRUE(next.release());
    EXPECT_EQ(third.acquire(lockFile, 0ms), 0);
}

// No other launch holds the folder, but the one try a launch has to lock it is interrupted: the
// launch says what happened, not that another launch is writing, and takes away the lock file it
// made.
TEST_F(FolderLockTest, AnInterruptedLockLeavesNoLockFile) {
    bool interrupted = false;
    const FileSteps steps = hookedFileSteps([&](const StepCall& call) {
        if (std::string(call.name) != "flock" || interrupted)
            return 0;
        interrupted = true;
        return EINTR;
    });
    FolderLock lock(steps);
    EXPECT_EQ(lock.acquire(lockFile, 0ms), EINTR);
    EXPECT_FALSE(fs::exists(lockFile));
}

// A launch finds the folder held by another one: it waits five seconds, then says so. Only the
// lower bound is timed, with a margin: a busy machine makes the wait longer, never shorter.
TEST_F(FolderLockTest, ALaunchWaitsFiveSecondsForAnotherThenSaysSo) {
    fs::create_directories(root / "q2" / "baseq2");
    const std::string baseq2 = (root / "q2" / "baseq2").string();
    FolderLock other(systemFileSteps());
    ASSERT_EQ(other.acquire(baseq2 + "/" + kFolderLockName, 0ms), 0);

    SystemPlatform platform((root / "config" / "vexo.ini").string(),
                            {(root / "home").string(), (root / "data").string(),
                             (root / "state").string(), (root / "config").string()});
    std::vector<std::string> notes;
    const auto start = std::chrono::steady_clock::now();
    const Failure failure =
        platform.writeFiles({{baseq2 + "/vexo.cfg", "map q2dm1\n"}}, (root / "q2").string(), notes);
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(failure, Failure(anotherLaunchIn(baseq2)));
    EXPECT_GE(waited, 4500ms);
    EXPECT_FALSE(fs::exists(baseq2 + "/vexo.cfg"));
}

} // namespace
} // namespace vexo
