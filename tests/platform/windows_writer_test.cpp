// SPDX-License-Identifier: GPL-3.0-or-later
// The launch's files written on Windows, into a Quake II folder whose name is not ASCII: byte for
// byte, and all or none whatever change fails, wherever a launch is stopped as a kill would stop
// it, with a target held open by another program or read-only; a password readable by its owner
// alone; nothing written through a link out of the tree.
#include "launch_journal.h"
#include "windows_writer_fixture.h"

#include <QString>

#include <algorithm>

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::WindowsWriterTest;
using testing::writeText;

// What a test throws from a step to stop the launch there.
struct Killed {};

TEST_F(WindowsWriterTest, ReplacesEachFileByteForByte) {
    ASSERT_EQ(launch(files("new")), std::nullopt);
    expectSetOf("new");
    expectNoStrayFile();
}

TEST_F(WindowsWriterTest, AFolderInPlaceOfATargetIsRefusedAndNothingChanges) {
    fs::remove(q2 / "tourney" / "gbot.cfg");
    fs::create_directory(q2 / "tourney" / "gbot.cfg");
    const auto failure = launch(files("new"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("gbot.cfg"), std::string::npos) << *failure;
    EXPECT_NE(failure->find("a folder"), std::string::npos) << *failure;
    EXPECT_EQ(readText(q2 / "vexo.cfg"), files("old")[1].text);
    fs::remove(q2 / "tourney" / "gbot.cfg");
    expectNoStrayFile();
}

// Another program (an editor, the game itself) holds the last file open without sharing it; or
// the file is read-only. Either is found before any file changes.
TEST_F(WindowsWriterTest, AHeldOrReadOnlyTargetIsRefusedBeforeAnythingChanges) {
    const std::wstring last = (q2 / "tourney" / "gbot.cfg").wstring();
    {
        const HANDLE held = CreateFileW(last.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        const auto failure = launch(files("new"));
        CloseHandle(held);
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("gbot.cfg"), std::string::npos) << *failure;
        EXPECT_NE(failure->find("another program has the file open"), std::string::npos)
            << *failure;
        expectSetOf("old");
        expectNoStrayFile();
    }
    ASSERT_TRUE(SetFileAttributesW(last.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto failure = launch(files("new"));
    SetFileAttributesW(last.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("gbot.cfg: the file is read-only"), std::string::npos) << *failure;
    expectSetOf("old");
    expectNoStrayFile();
}

// Each change of a launch fails in turn (a full disk), the old files there or not: the launch is
// refused with the old set whole, and nothing of it is left; past the last change it succeeds.
class WindowsWriterFaultTest : public WindowsWriterTest,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(WindowsWriterFaultTest, AFailedChangeLeavesTheOldSetWhole) {
    const bool oldFiles = GetParam();
    int changes = 0;
    for (int failing = 1;; ++failing) {
        if (!oldFiles)
            for (const auto& file : files("old"))
                fs::remove(stdPath(file.path));
        int seen = 0;
        std::string failed;
        FileSteps steps{[&](std::string_view change, const std::string& path) -> unsigned long {
            if (++seen != failing)
                return 0;
            failed = std::string(change) + " " + path;
            return ERROR_DISK_FULL;
        }};
        const auto failure = launch(files("new"), &steps);
        SCOPED_TRACE("failing change " + std::to_string(failing) + ": " + failed);
        // A failure in the tidying up after the launch is done leaves what the next one removes.
        ASSERT_EQ(launch({}), std::nullopt);
        EXPECT_EQ(whichSet("new"), failure ? (oldFiles ? "old" : "none") : "new")
            << (failure ? *failure : std::string());
        expectNoStrayFile();
        if (failed.empty()) {
            changes = failing - 1;
            break;
        }
        putSet("old");
    }
    EXPECT_GE(changes, 12); // new files, backups, journals, moves
}

// The launch stopped at each change in turn, as a kill stops it (handles closed, nothing tidied),
// the old files there or not: the next launch, which writes nothing, leaves the old set (or none)
// or the new one whole, and no trace.
TEST_P(WindowsWriterFaultTest, ALaunchKilledAnywhereIsFinishedOrPutBackByTheNext) {
    const bool oldFiles = GetParam();
    for (int stop = 1;; ++stop) {
        if (!oldFiles)
            for (const auto& file : files("old"))
                fs::remove(stdPath(file.path));
        int seen = 0;
        FileSteps steps{[&](std::string_view, const std::string&) -> unsigned long {
            if (++seen == stop)
                throw Killed{};
            return 0;
        }};
        bool killed = false;
        try {
            launch(files("new"), &steps);
        } catch (const Killed&) {
            killed = true;
        }
        SCOPED_TRACE("stopped at change " + std::to_string(stop));
        ASSERT_EQ(launch({}), std::nullopt);
        const std::string set = whichSet("new");
        EXPECT_TRUE(set == (oldFiles ? "old" : "none") || set == "new") << set;
        expectNoStrayFile();
        if (!killed)
            break;
        putSet("old");
    }
}

INSTANTIATE_TEST_SUITE_P(OldFilesThereOrNot, WindowsWriterFaultTest, ::testing::Bool());

TEST_F(WindowsWriterTest, AnotherLaunchHoldingTheLockIsWaitedForThenNamed) {
    fs::create_directories(state);
    const HANDLE lock =
        CreateFileW((state / "launch.lock").wstring().c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const auto failure = launch(files("new"));
    CloseHandle(lock);
    EXPECT_EQ(failure, "Another launch is still writing its files; try again when it has "
                       "finished.");
    expectSetOf("old");
    ASSERT_EQ(launch(files("new")), std::nullopt);
    expectSetOf("new");
}

// A file that holds the password: no one but its owner (and the system) may open it, whatever
// the folder gives everyone else, as it does the launch's other files.
TEST_F(WindowsWriterTest, AFileWithThePasswordIsItsOwnersAlone) {
    const fs::path secret = q2 / "tourney" / "gbot.cfg";
    ASSERT_EQ(launch({{pathName(secret), "set password hunter2\n", true}}), std::nullopt);
    EXPECT_EQ(readText(secret), "set password hunter2\n");
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    PSID owner = nullptr;
    ASSERT_EQ(GetNamedSecurityInfoW(secret.wstring().c_str(), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION, &owner,
                                    nullptr, &acl, nullptr, &descriptor),
              ERROR_SUCCESS);
    ASSERT_NE(acl, nullptr);
    bool ownerMayRead = false;
    for (WORD i = 0; i < acl->AceCount; ++i) {
        void* ace = nullptr;
        ASSERT_TRUE(GetAce(acl, i, &ace));
        if (static_cast<ACE_HEADER*>(ace)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const PSID sid = &static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart;
        wchar_t* name = nullptr;
        ConvertSidToStringSidW(sid, &name);
        EXPECT_TRUE(EqualSid(sid, owner) || IsWellKnownSid(sid, WinLocalSystemSid))
            << "access for " << QString::fromWCharArray(name).toStdString();
        LocalFree(name);
        ownerMayRead = ownerMayRead || EqualSid(sid, owner);
    }
    EXPECT_TRUE(ownerMayRead);
    LocalFree(descriptor);
}

TEST_F(WindowsWriterTest, ALinkOutOfTheTreeIsRefusedAndNothingIsWrittenThere) {
    writeText(elsewhere / "vexo.cfg", "theirs\n");
    fs::remove(q2 / "vexo.cfg");
    const std::wstring link = (q2 / "vexo.cfg").wstring();
    // Wine's CreateSymbolicLinkW says it made the link and makes nothing.
    if (!CreateSymbolicLinkW(link.c_str(), (elsewhere / "vexo.cfg").wstring().c_str(), 0) ||
        GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "this system makes no symbolic links here";
    const auto failure = launch(files("new"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("outside the Quake II folder"), std::string::npos) << *failure;
    EXPECT_EQ(readText(elsewhere / "vexo.cfg"), "theirs\n");
    EXPECT_EQ(fs::directory_iterator(elsewhere)->path().filename(), "vexo.cfg");
}

// A journal planted to make the next launch put a file back outside its tree, or kept by another
// machine, is set aside and said; no file changes for it.
TEST_F(WindowsWriterTest, AForeignJournalIsSetAsideUntouched) {
    const auto inJournal = [](const fs::path& p) {
        std::string name = pathName(p);
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    };
    writeText(elsewhere / "vexo.cfg", "theirs\n");
    JournalEntry entry{inJournal(elsewhere / "vexo.cfg"), "0123456789abcdef", true, {}, 0};
    writeText(stdPath(backupOf(entry)), "planted\n");
    fs::create_directories(state);
    writeText(state / "launch.journal",
              formatJournal({JournalState::Replacing, "elsewhere", {entry}, inJournal(q2)}));
    std::vector<std::string> notes;
    ASSERT_EQ(launch(files("new"), nullptr, &notes), std::nullopt);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("set aside as"), std::string::npos) << notes[0];
    EXPECT_EQ(readText(elsewhere / "vexo.cfg"), "theirs\n");
    EXPECT_TRUE(fs::exists(state / "launch.journal.unreadable"));
    expectSetOf("new");
}

} // namespace
} // namespace vexo
