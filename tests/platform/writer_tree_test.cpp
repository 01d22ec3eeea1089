// SPDX-License-Identifier: GPL-3.0-or-later
// The Quake II folder is as far as a launch reaches: a launch file that is a link may lead to
// another file of the tree, never out of it, whatever links lie on the way.
#include "result_printers.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::snapshot;
using testing::writeText;

// A Quake II tree q2/ and, beside it, the user's home/ with a file of theirs.
class TreeLaunch : public testing::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        for (const char* folder : {"q2/baseq2", "q2/tourney", "q2/dotfiles", "home"})
            fs::create_directories(root / folder);
        writeText(root / "home/notes.txt", "mine\n");
        target = root / "q2/baseq2/vexo.cfg";
    }
    Failure write(const std::string& text) {
        FileWriterSetup s = setup();
        s.tree = (root / "q2").string();
        return writeFilesAtomically({{target.string(), text, false}}, s);
    }
    fs::path target;
};

// Links at vexo.cfg that lead out of the tree, and the file they lead to, below the scratch root.
struct OutwardLink {
    const char* name;
    std::function<void(const fs::path& root)> make;
    const char* leadsTo;
};

void PrintTo(const OutwardLink& c, std::ostream* os) {
    *os << c.name;
}

class OutwardLinks : public TreeLaunch, public ::testing::WithParamInterface<OutwardLink> {};

TEST_P(OutwardLinks, AreRefusedNamingTheLinkAndWhereItLeadsAndNothingIsMadeAnywhere) {
    GetParam().make(root);
    const auto before = snapshot(root);

    const auto failure = write("// Vexo's text\n");

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Cannot write the file " + target.string() + ": it is a link to " +
                            (root / GetParam().leadsTo).string() +
                            ", outside the Quake II folder " + (root / "q2").string());
    EXPECT_EQ(readText(root / "home/notes.txt"), "mine\n");
    EXPECT_EQ(snapshot(root), before) << "no lock, new file or backup anywhere";
    EXPECT_TRUE(stateLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, OutwardLinks,
    ::testing::Values(
        OutwardLink{"RelativeUpAndOut",
                    [](const fs::path& r) {
                        fs::create_symlink("../../home/notes.txt", r / "q2/baseq2/vexo.cfg");
                    },
                    "home/notes.txt"},
        OutwardLink{"Absolute",
                    [](const fs::path& r) {
                        fs::create_symlink(r / "home/notes.txt", r / "q2/baseq2/vexo.cfg");
                    },
                    "home/notes.txt"},
        OutwardLink{"DanglingOutside",
                    [](const fs::path& r) {
                        fs::create_symlink("../../home/new.cfg", r / "q2/baseq2/vexo.cfg");
                    },
                    "home/new.cfg"},
        // The link names a file of the tree, but a folder link on the way leads out.
        OutwardLink{"ThroughAFolderLink",
                    [](const fs::path& r) {
                        fs::create_symlink("../../home", r / "q2/dotfiles/mine");
                        fs::create_symlink("../dotfiles/mine/notes.txt", r / "q2/baseq2/vexo.cfg");
                    },
                    "home/notes.txt"},
        OutwardLink{"InAndBackOutByDots",
                    [](const fs::path& r) {
                        fs::create_symlink("../tourney/../../home/notes.txt",
                                           r / "q2/baseq2/vexo.cfg");
                    },
                    "home/notes.txt"},
        OutwardLink{"ALinkInTheTreeToALinkOut",
                    [](const fs::path& r) {
                        fs::create_symlink("../../home/notes.txt", r / "q2/dotfiles/q2.cfg");
                        fs::create_symlink("../dotfiles/q2.cfg", r / "q2/baseq2/vexo.cfg");
                    },
                    "home/notes.txt"}),
    [](const auto& test) { return std::string(test.param.name); });

// A link that stays in the tree, through a folder link that does too: the file it leads to gets
// the text and the links stay. The tree may itself be named through a link.
TEST_F(TreeLaunch, ALinkThatStaysInTheTreeIsFollowed) {
    fs::create_symlink("dotfiles", root / "q2/configs");
    fs::create_symlink("../configs/q2.cfg", target);
    fs::create_symlink("q2", root / "quake2");
    target = root / "quake2/baseq2/vexo.cfg";

    FileWriterSetup s = setup();
    s.tree = (root / "quake2").string();
    ASSERT_EQ(writeFilesAtomically({{target.string(), "new\n", false}}, s), std::nullopt);

    EXPECT_EQ(readText(root / "q2/dotfiles/q2.cfg"), "new\n");
    EXPECT_TRUE(fs::is_symlink(root / "q2/baseq2/vexo.cfg"));
    EXPECT_EQ(snapshot(root / "q2/dotfiles").size(), 1u);
}

} // namespace
} // namespace vexo
