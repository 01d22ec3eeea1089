// SPDX-License-Identifier: GPL-3.0-or-later
// The launch journal: read back exactly as written, and a torn, edited or foreign one is never
// acted on, so that it cannot make a tree worse.
#include "disk.h"
#include "launch_journal.h"
#include "launch_record.h"
#include "result_printers.h"
#include "step_script.h"
#include "within_time.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sys/stat.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::snapshot;
using testing::writeText;
using namespace std::string_literals;

Journal sample() {
    return {JournalState::Replacing,
            "host \xff name",
            {{"/q2/baseq2/vexo.cfg", "0123456789abcdef", true, {42, 7, 1700000000123456789}, 41},
             {"/q2/odd \n\xe9 folder/gbot.cfg",
              "fedcba9876543210",
              false,
              {18446744073709551615ull, 0, -5},
              0}},
            "/q2"};
}

TEST(LaunchJournal, ReadsBackWhatWasWrittenInEachState) {
    for (const auto state : {JournalState::Writing, JournalState::Replacing, JournalState::Done}) {
        Journal j = sample();
        j.state = state;
        const auto back = parseJournal(formatJournal(j));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->state, state);
        EXPECT_EQ(back->host, j.host);
        EXPECT_EQ(back->entries, j.entries);
        EXPECT_EQ(back->tree, j.tree);
    }
}

TEST(LaunchJournal, ATornOrEditedJournalIsNotRead) {
    const std::string text = formatJournal(sample());
    for (std::size_t size = 0; size < text.size(); ++size)
        EXPECT_FALSE(parseJournal(text.substr(0, size)).has_value()) << "torn at " << size;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string edited = text;
        edited[i] = static_cast<char>(edited[i] ^ 0x20);
        EXPECT_FALSE(parseJournal(edited).has_value()) << "byte " << i << " changed";
    }
}

// Journals that follow the format and carry a good checksum, but name what no launch wrote.
TEST(LaunchJournal, RefusesEntriesNoLaunchWrites) {
    const std::vector<JournalEntry> entries{
        {"relative/vexo.cfg", "0123456789abcdef", true, {1, 1, 1}, 1},
        {"/q2/baseq2/", "0123456789abcdef", true, {1, 1, 1}, 1},
        {"/q2/baseq2/..", "0123456789abcdef", true, {1, 1, 1}, 1},
        {"/q2/with\0nul.cfg"s, "0123456789abcdef", true, {1, 1, 1}, 1},
        {"/q2/vexo.cfg", "0123456789ABCDEF", true, {1, 1, 1}, 1},
        {"/q2/vexo.cfg", "../../etc/passwd", true, {1, 1, 1}, 1},
    };
    for (const auto& e : entries) {
        Journal j = sample();
        j.entries = {e};
        EXPECT_FALSE(parseJournal(formatJournal(j)).has_value()) << e.target << " " << e.token;
    }
}

// A journal the next launch finds in the state folder. The tree holds vexo.cfg ("mine") and a
// hidden file of the name a launch's backup would have ("backup"); neither may change.
struct FoundJournal {
    const char* name;
    std::function<std::string(const fs::path& target)> journal;
};

void PrintTo(const FoundJournal& c, std::ostream* os) {
    *os << c.name;
}

Journal replacing(const fs::path& target, bool existed, std::uint64_t inode) {
    return {JournalState::Replacing,
            hostName(),
            {{target.string(), "0123456789abcdef", existed, {inode, 0, 0}, 0}},
            target.parent_path().parent_path().string()};
}

class FoundJournals : public testing::WriterTest,
                      public ::testing::WithParamInterface<FoundJournal> {};

TEST_P(FoundJournals, AreSetAsideOrChangeNothingThatIsNotTheirs) {
    fs::create_directories(root / "baseq2");
    const fs::path target = root / "baseq2/vexo.cfg";
    writeText(target, "mine\n");
    writeText(root / "baseq2/.vexo-0123456789abcdef.old", "backup\n");
    const std::string journal = GetParam().journal(target);
    const fs::path record = fs::path(stateDir.path().toStdString()) / "launch.journal";
    writeText(record, journal);
    const auto before = snapshot(root);

    ASSERT_EQ(write({}), std::nullopt);

    EXPECT_EQ(readText(target), "mine\n");
    if (parseJournal(journal) && parseJournal(journal)->host == hostName()) {
        EXPECT_FALSE(fs::exists(record));
    } else {
        EXPECT_EQ(snapshot(root), before);
        EXPECT_EQ(readText(record.string() + ".unreadable"), journal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StateFolder, FoundJournals,
    ::testing::Values(FoundJournal{"Garbage",
                                   [](const fs::path&) {
                                       return "\x7f"
                                              "ELF\x02\x01\x01"s;
                                   }},
                      FoundJournal{"Empty", [](const fs::path&) { return ""s; }},
                      FoundJournal{"Torn",
                                   [](const fs::path& target) {
                                       const auto text = formatJournal(replacing(target, true, 1));
                                       return text.substr(0, text.size() - 5);
                                   }},
                      FoundJournal{"OfAnotherMachine",
                                   [](const fs::path& target) {
                                       Journal j = replacing(target, true, 1);
                                       j.host = "another " + j.host;
                                       return formatJournal(j);
                                   }},
                      FoundJournal{"TooLong",
                                   [](const fs::path& target) {
                                       Journal j = replacing(target, true, 1);
                                       j.entries.resize(300, j.entries[0]);
                                       return formatJournal(j);
                                   }},
                      // This machine's, but the file it created is not the one there now: kept.
                      FoundJournal{"NamingAFileItDidNotCreate",
                                   [](const fs::path& target) {
                                       return formatJournal(replacing(target, false, 1));
                                   }}),
    [](const auto& test) { return std::string(test.param.name); });

FileIdentity identityOf(const fs::path& file) {
    struct stat st {};
    ::lstat(file.c_str(), &st);
    return vexo::identityOf(st);
}

class JournalFound : public testing::WriterTest {
protected:
    fs::path record() const { return fs::path(stateDir.path().toStdString()) / "launch.journal"; }
    void leave(const Journal& j) const { writeText(record(), formatJournal(j)); }
};

// A journal that names a file by its identity, as a launch that created it would, but a file of
// a name no launch writes: it is not Vexo's, and the file stays.
TEST_F(JournalFound, NamingAFileThatIsNotVexosIsSetAsideAndTheFileStays) {
    fs::create_directories(root / "home");
    const fs::path notes = root / "home/notes.txt";
    writeText(notes, "mine\n");
    leave({JournalState::Replacing,
           hostName(),
           {{notes.string(), "0123456789abcdef", false, identityOf(notes), 0}},
           root.string()});

    ASSERT_EQ(write({}), std::nullopt);

    EXPECT_EQ(readText(notes), "mine\n");
    EXPECT_TRUE(fs::exists(record().string() + ".unreadable"));
}

// A launch through a link to a file of another name (vexo.cfg -> q2.cfg), done but killed before
// it tidied up: its backup is Vexo's own file and goes; the file the link names stays.
TEST_F(JournalFound, OfAnotherNameOnlyItsOwnFilesAreTidied) {
    fs::create_directories(root / "dotfiles");
    const fs::path linked = root / "dotfiles/q2.cfg";
    writeText(linked, "new\n");
    writeText(root / "dotfiles/.vexo-0123456789abcdef.old", "old\n");
    leave({JournalState::Done,
           hostName(),
           {{linked.string(), "0123456789abcdef", true, identityOf(linked), 1}},
           root.string()});

    ASSERT_EQ(write({}), std::nullopt);

    EXPECT_EQ(readText(linked), "new\n");
    EXPECT_EQ(snapshot(root / "dotfiles").size(), 1u);
    EXPECT_FALSE(fs::exists(record()));
}

// A journal whose folder holds nothing of its launch (no new file, no backup, not the file it
// wrote) makes Vexo change nothing there, not even with a lock file: it only looks.
TEST_F(JournalFound, TouchesNoFolderThatHoldsNothingOfItsLaunch) {
    const fs::path untouched = root / "etc";
    fs::create_directories(untouched);
    leave({JournalState::Replacing,
           hostName(),
           {{(untouched / "vexo.cfg").string(), "0123456789abcdef", true, {1, 2, 3}, 4}},
           root.string()});

    testing::StepScript script;
    ASSERT_EQ(write({}, &script.steps), std::nullopt);

    for (const auto& step : script.trace) {
        if (step.name != "lstat") {
            EXPECT_NE(step.path.rfind(untouched.string(), 0), 0u) << step.name << " " << step.path;
        }
    }
    EXPECT_TRUE(snapshot(untouched).empty());
    EXPECT_FALSE(fs::exists(record()));
}

// Something else where the journal should be: a pipe, which would block the read, a folder, or a
// link to a journal elsewhere. Each is set aside like an unreadable journal, and the launch goes
// on.
struct InPlaceOfTheJournal {
    const char* name;
    std::function<void(const fs::path& record)> make;
};

void PrintTo(const InPlaceOfTheJournal& c, std::ostream* os) {
    *os << c.name;
}

class NotAJournal : public JournalFound,
                    public ::testing::WithParamInterface<InPlaceOfTheJournal> {};

TEST_P(NotAJournal, IsSetAsideAndTheLaunchGoesOn) {
    fs::create_directories(root / "baseq2");
    const fs::path target = root / "baseq2/vexo.cfg";
    GetParam().make(record());

    const auto said = testing::withinTime(std::chrono::seconds(20), [&] {
        const auto failure = write({{target.string(), "new\n"}});
        return failure ? *failure : std::string("written");
    });

    ASSERT_TRUE(said.has_value()) << "the launch waited on the journal";
    EXPECT_EQ(*said, "written");
    EXPECT_EQ(readText(target), "new\n");
    struct stat st {};
    EXPECT_EQ(::lstat((record().string() + ".unreadable").c_str(), &st), 0);
    EXPECT_FALSE(fs::exists(record()));
}

INSTANTIATE_TEST_SUITE_P(
    StateFolder, NotAJournal,
    ::testing::Values(
        InPlaceOfTheJournal{"Pipe",
                            [](const fs::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0600), 0); }},
        InPlaceOfTheJournal{"Folder",
                            [](const fs::path& r) { fs::create_directories(r / "inside"); }},
        InPlaceOfTheJournal{"Link",
                            [](const fs::path& r) {
                                writeText(r.string() + ".elsewhere",
                                          formatJournal({JournalState::Done, hostName(), {}, "/"}));
                                fs::create_symlink(r.filename().string() + ".elsewhere", r);
                            }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace vexo
