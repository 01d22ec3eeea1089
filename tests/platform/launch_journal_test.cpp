// The launch journal: read back exactly as written, and a torn, edited or foreign one is never
// acted on, so that it cannot make a tree worse.
#include "launch_journal.h"
#include "launch_record.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::snapshot;
using testing::writeText;
using namespace std::string_literals;

Journal sample() {
    return {
        JournalState::Replacing,
        "host \xff name",
        {{"/q2/baseq2/vexo.cfg", "0123456789abcdef", true, 42},
         {"/q2/odd \n\xe9 folder/gbot.cfg", "fedcba9876543210", false, 18446744073709551615ull}}};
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
        {"relative/vexo.cfg", "0123456789abcdef", true, 1},
        {"/q2/baseq2/", "0123456789abcdef", true, 1},
        {"/q2/baseq2/..", "0123456789abcdef", true, 1},
        {"/q2/with\0nul.cfg"s, "0123456789abcdef", true, 1},
        {"/q2/vexo.cfg", "0123456789ABCDEF", true, 1},
        {"/q2/vexo.cfg", "../../etc/passwd", true, 1},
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
            {{target.string(), "0123456789abcdef", existed, inode}}};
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

} // namespace
} // namespace vexo
