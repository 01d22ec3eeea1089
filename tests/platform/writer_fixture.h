// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Quake II tree on the real disk and the tourney launch for it, shared by the file writer's
// suites.
#include "file_writer.h"
#include "launch.h"
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vexo::testing {

namespace fs = std::filesystem;

// Everything below the root, path to what a program could tell apart: a folder, a link and where
// it points, a file's mode and bytes. What a failed launch must leave exactly as it found it.
inline std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        std::string& entry = tree[e.path().lexically_relative(root).string()];
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        if (S_ISLNK(st.st_mode))
            entry = "link to " + fs::read_symlink(e.path()).string();
        else if (S_ISDIR(st.st_mode))
            entry = "folder";
        else if (!S_ISREG(st.st_mode)) // a pipe, which a read would wait on
            entry = "special " + std::to_string(st.st_mode);
        else
            entry = std::to_string(st.st_mode & 07777) + " " + readText(e.path());
    }
    return tree;
}

inline mode_t modeOf(const fs::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// The three files of a tourney launch, as the wizard assembles them, in two folders of a tree.
inline std::vector<FileToWrite> tourneyFiles(const fs::path& root) {
    WizardState state = initialState(root.string() + "/");
    state.launch.rules = MatchRules{"10", "20", 17488, ""};
    TeamMatch team;
    team.skins = {"male/grunt", "female/athena"};
    team.joinOrder = {{botByDisplayName("Zero"), Side::B}};
    team.orders.tourney = true;
    state.launch.team = team;
    return assembleLaunch(state, {}, posixPaths()).value().files;
}

// A temporary folder for the files and one for the launch journal, which a launch is pointed at
// so that the tests never touch the user's own.
class WriterTest : public ::testing::Test {
protected:
    WriterTest() = default;
    // In memory, where that is possible: fsync() costs nothing on tmpfs, for the suites that run
    // hundreds of launches to check the order of their steps rather than the disk.
    explicit WriterTest(bool inMemory)
        : dir(inMemory ? memoryFolder() : QDir::tempPath() + "/vexo-XXXXXX"),
          stateDir(inMemory ? memoryFolder() : QDir::tempPath() + "/vexo-XXXXXX") {}

    static QString memoryFolder() {
        return ::access("/dev/shm", W_OK) == 0 ? QStringLiteral("/dev/shm/vexo-XXXXXX")
                                               : QDir::tempPath() + "/vexo-XXXXXX";
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(stateDir.isValid());
        root = fs::path(dir.path().toStdString());
    }

    // QTemporaryDir cannot remove a name that is not UTF-8.
    void TearDown() override {
        for (const auto* d : {&dir, &stateDir}) {
            std::error_code ignored;
            for (const auto& e : fs::directory_iterator(d->path().toStdString(), ignored))
                fs::remove_all(e.path(), ignored);
        }
    }

    FileWriterSetup setup(const FileSteps* steps = nullptr) const {
        FileWriterSetup s;
        s.stateDirectory = stateDir.path().toStdString();
        s.steps = steps;
        return s;
    }

    // Files below the root are a launch into the root as its Quake II folder, which links at
    // them may lead anywhere into.
    Failure write(const std::vector<FileToWrite>& toWrite, const FileSteps* steps = nullptr) {
        FileWriterSetup s = setup(steps);
        const auto inRoot = [&](const FileToWrite& f) {
            return f.path.rfind(root.string() + "/", 0) == 0;
        };
        if (std::all_of(toWrite.begin(), toWrite.end(), inRoot))
            s.tree = root.string();
        return writeFilesAtomically(toWrite, s);
    }

    // The state folder holds nothing once a launch has ended and tidied up.
    std::map<std::string, std::string> stateLeft() const {
        return snapshot(stateDir.path().toStdString());
    }

    QTemporaryDir dir;
    QTemporaryDir stateDir;
    fs::path root;
};

class TourneyLaunch : public WriterTest {
protected:
    TourneyLaunch() = default;
    explicit TourneyLaunch(bool inMemory) : WriterTest(inMemory) {}

    void SetUp() override {
        WriterTest::SetUp();
        fs::create_directories(root / "baseq2");
        fs::create_directories(root / "tourney");
        files = tourneyFiles(root);
        ASSERT_EQ(files.size(), 3u);
    }

    void existingTargets() {
        for (std::size_t i = 0; i < files.size(); ++i)
            writeText(files[i].path, "// the launch before, file " + std::to_string(i + 1) + "\n");
    }

    // The next attempt, without faults, writes every file and leaves nothing else behind.
    void expectNextAttemptSucceeds() {
        ASSERT_EQ(write(files), std::nullopt);
        for (const auto& f : files)
            EXPECT_EQ(readText(f.path), f.text) << f.path;
        EXPECT_EQ(snapshot(root).size(), 5u) << "two folders and three files, no temporary files";
        EXPECT_TRUE(stateLeft().empty());
    }

    std::vector<FileToWrite> files;
};

} // namespace vexo::testing
