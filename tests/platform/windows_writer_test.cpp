// SPDX-License-Identifier: GPL-3.0-or-later
// The launch's files written on Windows, into a Quake II folder whose name is not ASCII: byte for
// byte, and all or none when a target cannot be replaced (held open by another program, or
// read-only).
#include "file_writer.h"
#include "known_failure.h"
#include "system_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include <windows.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::knownFailure;
using testing::readText;
using testing::writeText;

class WindowsWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        q2 = stdPath(encodeFileName(QDir::toNativeSeparators(dir.path()))) /
             stdPath("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") / "Quake2"; // Игры\Quake2
        fs::create_directories(q2 / "tourney");
        for (const auto& file : files("old"))
            writeText(stdPath(file.path), file.text);
    }

    // A launch's files, each telling which launch wrote it.
    std::vector<FileToWrite> files(const std::string& launch) const {
        return {{pathName(q2 / "vexobat.cfg"), "// " + launch + "\nexec vexo.cfg\n"},
                {pathName(q2 / "vexo.cfg"), "set launch " + launch + "\r\n"},
                {pathName(q2 / "tourney" / "gbot.cfg"), "// " + launch + " \xC3\xA9\n"}};
    }

    void expectSetOf(const std::string& launch) const {
        for (const auto& file : files(launch))
            EXPECT_EQ(readText(stdPath(file.path)), file.text) << file.path;
    }

    void expectNoStrayFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(q2))
            EXPECT_EQ(pathName(entry.path().filename()).find(".vexo"), std::string::npos)
                << pathName(entry.path());
    }

    QTemporaryDir dir;
    fs::path q2;
};

TEST_F(WindowsWriterTest, ReplacesEachFileByteForByte) {
    ASSERT_EQ(writeFilesAtomically(files("new")), std::nullopt);
    expectSetOf("new");
    expectNoStrayFile();
}

TEST_F(WindowsWriterTest, AFolderInPlaceOfATargetIsRefusedAndNothingChanges) {
    fs::remove(q2 / "tourney" / "gbot.cfg");
    fs::create_directory(q2 / "tourney" / "gbot.cfg");
    const auto failure = writeFilesAtomically(files("new"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("gbot.cfg"), std::string::npos) << *failure;
    EXPECT_EQ(readText(q2 / "vexo.cfg"), files("old")[1].text);
    expectNoStrayFile();
}

// Another program (an editor, the game itself) holds the last file open without sharing it.
TEST_F(WindowsWriterTest, AHeldTargetFailsTheLaunchAndNothingChanges) {
    const std::wstring held = (q2 / "tourney" / "gbot.cfg").wstring();
    const HANDLE handle = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    const auto failure = writeFilesAtomically(files("new"));
    CloseHandle(handle);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("gbot.cfg"), std::string::npos) << *failure;
    knownFailure("the Windows writer puts back no file it already replaced", [&] {
        expectSetOf("old");
        expectNoStrayFile();
    });
}

TEST_F(WindowsWriterTest, AReadOnlyTargetIsRefusedBeforeAnythingChanges) {
    const std::wstring readOnly = (q2 / "tourney" / "gbot.cfg").wstring();
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto failure = writeFilesAtomically(files("new"));
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    knownFailure("the Windows writer does not refuse a read-only target before it starts", [&] {
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find("gbot.cfg"), std::string::npos) << *failure;
        expectSetOf("old");
        expectNoStrayFile();
    });
}

} // namespace
} // namespace vexo
