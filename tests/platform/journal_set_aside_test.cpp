// SPDX-License-Identifier: GPL-3.0-or-later
// A journal the next launch finds but may not act on: forged to name files outside the tree of
// the launch that wrote it, with nothing of that launch beside its targets, of an older format,
// of another host name, or overtaken by a newer launch. It is set aside, the user is told, and
// no file of the user's changes; what is provably left of its launch goes, an old password
// among it.
#include "disk.h"
#include "launch_journal.h"
#include "launch_record.h"
#include "result_printers.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::snapshot;
using testing::writeText;

FileIdentity identityOf(const fs::path& file) {
    struct stat st {};
    ::lstat(file.c_str(), &st);
    return vexo::identityOf(st);
}

std::uint64_t inodeOf(const fs::path& file) {
    return identityOf(file).inode;
}

class JournalSetAside : public testing::WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        // A journal names its files without links.
        root = fs::canonical(root);
        for (const char* folder : {"q2/baseq2", "q2/tourney", "home"})
            fs::create_directories(root / folder);
    }
    fs::path record() const { return fs::path(stateDir.path().toStdString()) / "launch.journal"; }

    // The next launch, which writes nothing of its own; what it says.
    std::vector<std::string> nextLaunch() {
        std::vector<std::string> notes;
        FileWriterSetup s = setup();
        s.notes = &notes;
        EXPECT_EQ(writeFilesAtomically({}, s), std::nullopt);
        return notes;
    }
};

// Journals that would remove a file of Vexo's name that the launch wrote, by its identity: the
// file stays, and the note says why.
struct Forged {
    const char* name;
    // Makes the file the journal names and returns the journal's text.
    std::function<std::string(const fs::path& root, fs::path* file)> make;
    const char* said;
};

void PrintTo(const Forged& c, std::ostream* os) {
    *os << c.name;
}

// A journal of a launch that created `file`, in the tree, with a new file of it beside the target
// so that nothing but the tree tells it from a real one.
std::string created(const fs::path& tree, const fs::path& file, bool withNewFile = true) {
    writeText(file, "mine\n");
    if (withNewFile)
        writeText(file.parent_path() / ".vexo-0123456789abcdef.new", "");
    return formatJournal({JournalState::Replacing,
                          hostName(),
                          {{file.string(), "0123456789abcdef", false, identityOf(file), 0}},
                          tree.string()});
}

class ForgedJournals : public JournalSetAside, public ::testing::WithParamInterface<Forged> {};

TEST_P(ForgedJournals, AreSetAsideSaidAndChangeNothing) {
    fs::path file;
    const std::string journal = GetParam().make(root, &file);
    writeText(record(), journal);
    const auto before = snapshot(root);

    const auto notes = nextLaunch();

    EXPECT_EQ(readText(file), "mine\n");
    EXPECT_EQ(snapshot(root), before);
    EXPECT_EQ(readText(record().string() + ".unreadable"), journal);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("The record of an interrupted launch, " + record().string()),
              std::string::npos)
        << notes[0];
    EXPECT_NE(notes[0].find(GetParam().said), std::string::npos) << notes[0];
    EXPECT_NE(notes[0].find("set aside as " + record().string() + ".unreadable"), std::string::npos)
        << notes[0];
}

INSTANTIATE_TEST_SUITE_P(
    StateFolder, ForgedJournals,
    ::testing::Values(Forged{"OutsideItsTree",
                             [](const fs::path& r, fs::path* file) {
                                 *file = r / "home/vexo.cfg";
                                 return created(r / "q2", *file);
                             },
                             "which is not in the launch's folder"},
                      Forged{"OutOfItsTreeByDots",
                             [](const fs::path& r, fs::path* file) {
                                 *file = r / "home/vexo.cfg";
                                 writeText(*file, "mine\n");
                                 writeText(r / "home/.vexo-0123456789abcdef.new", "");
                                 return formatJournal(
                                     {JournalState::Replacing,
                                      hostName(),
                                      {{(r / "q2/baseq2/../../home/vexo.cfg").string(),
                                        "0123456789abcdef", false, identityOf(*file), 0}},
                                      (r / "q2").string()});
                             },
                             "which is not in the launch's folder"},
                      Forged{"OutOfItsTreeThroughAFolderLink",
                             [](const fs::path& r, fs::path* file) {
                                 fs::create_symlink("../home", r / "q2/mine");
                                 *file = r / "home/vexo.cfg";
                                 writeText(*file, "mine\n");
                                 writeText(r / "home/.vexo-0123456789abcdef.new", "");
                                 return formatJournal(
                                     {JournalState::Replacing,
                                      hostName(),
                                      {{(r / "q2/mine/vexo.cfg").string(), "0123456789abcdef",
                                        false, identityOf(*file), 0}},
                                      (r / "q2").string()});
                             },
                             "which is not in the launch's folder"},
                      Forged{"WithNothingOfTheLaunchBesideIt",
                             [](const fs::path& r, fs::path* file) {
                                 *file = r / "q2/baseq2/vexo.cfg";
                                 return created(r / "q2", *file, false);
                             },
                             "no new file, backup or lock of that launch"},
                      Forged{"OfTheOlderFormatWithoutATree",
                             [](const fs::path& r, fs::path* file) {
                                 *file = r / "q2/baseq2/vexo.cfg";
                                 std::string text = created(r / "q2", *file);
                                 return text.replace(0, text.find('\n'), "vexo launch journal 2");
                             },
                             "was kept by an older Vexo"},
                      Forged{"Torn",
                             [](const fs::path& r, fs::path* file) {
                                 *file = r / "q2/baseq2/vexo.cfg";
                                 const std::string text = created(r / "q2", *file);
                                 return text.substr(0, text.size() / 2);
                             },
                             "cannot be read as one"}),
    [](const auto& test) { return std::string(test.param.name); });

// A tourney launch killed between its renames: vexo.cfg is the new one, vexobat.cfg still the old
// one with the old password, and beside them the backups of both and vexobat.cfg's new file.
struct KilledBetweenRenames {
    fs::path vexo, vexobat;
    Journal journal;

    explicit KilledBetweenRenames(const fs::path& q2)
        : vexo(q2 / "baseq2/vexo.cfg"), vexobat(q2 / "tourney/vexobat.cfg") {
        writeText(vexo, "// old vexo.cfg\n");
        writeText(vexobat, "set rcon_password old\n");
        fs::create_hard_link(vexo, q2 / "baseq2/.vexo-1111111111111111.old");
        fs::create_hard_link(vexobat, q2 / "tourney/.vexo-2222222222222222.old");
        const auto oldVexo = inodeOf(vexo);
        writeText(q2 / "baseq2/.vexo-1111111111111111.new", "// new vexo.cfg\n");
        fs::rename(q2 / "baseq2/.vexo-1111111111111111.new", vexo);
        const fs::path newVexobat = q2 / "tourney/.vexo-2222222222222222.new";
        writeText(newVexobat, "set rcon_password new\n");
        journal = {JournalState::Replacing,
                   hostName(),
                   {{vexo.string(), "1111111111111111", true, identityOf(vexo), oldVexo},
                    {vexobat.string(), "2222222222222222", true, identityOf(newVexobat),
                     inodeOf(vexobat)}},
                   q2.string()};
    }
};

// Under another host name (a container sharing this home) nothing is put back, but it is said,
// and the backups and new files the journal proves its own go: no old password stays behind.
TEST_F(JournalSetAside, OfAnotherHostNameIsSaidAndItsTemporaryFilesGo) {
    KilledBetweenRenames killed(root / "q2");
    killed.journal.host = "another " + hostName();
    writeText(root / "q2/tourney/.vexo-3333333333333333.old", "not of this launch\n");
    writeText(record(), formatJournal(killed.journal));

    const auto notes = nextLaunch();

    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("was kept under another host name, another " + hostName()),
              std::string::npos)
        << notes[0];
    EXPECT_EQ(readText(killed.vexo), "// new vexo.cfg\n");
    EXPECT_EQ(readText(killed.vexobat), "set rcon_password old\n");
    EXPECT_EQ(snapshot(root / "q2/baseq2").size(), 1u);
    EXPECT_EQ(snapshot(root / "q2/tourney").size(), 2u) << "vexobat.cfg and the other file only";
    EXPECT_TRUE(fs::exists(record().string() + ".unreadable"));
}

// Overtaken by a launch that kept another journal: the set stays as that launch left it, and
// the killed launch's backups go with its journal, the old password among them.
TEST_F(JournalSetAside, OvertakenByANewerLaunchLeavesNoBackupBehind) {
    KilledBetweenRenames killed(root / "q2");
    writeText(record(), formatJournal(killed.journal));
    fs::remove(killed.vexo);
    writeText(killed.vexo, "// the newer launch\n");

    const auto notes = nextLaunch();

    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("has been written since"), std::string::npos) << notes[0];
    EXPECT_EQ(readText(killed.vexo), "// the newer launch\n");
    EXPECT_EQ(snapshot(root / "q2/baseq2").size(), 1u);
    EXPECT_EQ(snapshot(root / "q2/tourney").size(), 1u);
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file() && e.path() != killed.vexobat) {
            EXPECT_EQ(readText(e.path()).find("rcon_password old"), std::string::npos) << e.path();
        }
    }
}

} // namespace
} // namespace vexo
