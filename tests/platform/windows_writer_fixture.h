// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Quake II folder whose name is not ASCII, holding an old launch's files, a state folder and a
// folder outside the tree, for the tests of the writer on Windows.
#include "file_steps.h"
#include "file_writer.h"
#include "system_text.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vexo::testing {

namespace fs = std::filesystem;

class WindowsWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const fs::path top = stdPath(encodeFileName(QDir::toNativeSeparators(dir.path())));
        q2 = top / stdPath("\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B") / "Quake2"; // Игры\Quake2
        state = top / "state";
        elsewhere = top / "elsewhere";
        fs::create_directories(q2 / "tourney");
        fs::create_directories(elsewhere);
        putSet("old");
    }

    // A launch's files, each telling which launch wrote it.
    std::vector<FileToWrite> files(const std::string& launch) const {
        return {{pathName(q2 / "vexobat.cfg"), "// " + launch + "\nexec vexo.cfg\n"},
                {pathName(q2 / "vexo.cfg"), "set launch " + launch + "\r\n"},
                {pathName(q2 / "tourney" / "gbot.cfg"), "// " + launch + " \xC3\xA9\n"}};
    }

    void putSet(const std::string& launch) const {
        for (const auto& file : files(launch))
            writeText(stdPath(file.path), file.text);
    }

    Failure launch(const std::vector<FileToWrite>& set, const FileSteps* steps = nullptr,
                   std::vector<std::string>* notes = nullptr) const {
        FileWriterSetup setup;
        setup.stateDirectory = pathName(state);
        setup.tree = pathName(q2);
        setup.lockWait = std::chrono::milliseconds(200);
        setup.steps = steps;
        setup.notes = notes;
        return writeFilesAtomically(set, setup);
    }

    // "old", "new" or "none" when every file holds that launch's text, else "mixed".
    std::string whichSet(const std::string& other) const {
        for (const auto& [name, launch] :
             {std::pair{"none", std::string()}, std::pair{"old", std::string("old")},
              std::pair{"new", other}}) {
            bool all = true;
            for (const auto& file : files(launch.empty() ? "old" : launch)) {
                const bool exists = fs::exists(stdPath(file.path));
                all = all && (launch.empty() ? !exists
                                             : exists && readText(stdPath(file.path)) == file.text);
            }
            if (all)
                return name;
        }
        return "mixed";
    }

    void expectSetOf(const std::string& launch) const {
        for (const auto& file : files(launch))
            EXPECT_EQ(readText(stdPath(file.path)), file.text) << file.path;
    }

    // Neither the tree nor the state folder keeps a file of a launch that has ended.
    void expectNoStrayFile() const {
        for (const auto& entry : fs::recursive_directory_iterator(q2))
            EXPECT_EQ(pathName(entry.path().filename()).find(".vexo"), std::string::npos)
                << pathName(entry.path());
        if (fs::exists(state))
            for (const auto& entry : fs::directory_iterator(state))
                ADD_FAILURE() << "left in the state folder: " << pathName(entry.path());
    }

    QTemporaryDir dir;
    fs::path q2, state, elsewhere;
};

} // namespace vexo::testing
