#include "file_writer.h"
#include "launch.h"
#include "platform.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/resource.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::readText;
using testing::writeText;
using namespace std::string_literals;

// Everything below the root, path to content ("<dir>" for a directory): what a failed launch must
// leave exactly as it found it, temporary files included.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root))
        tree[fs::relative(e.path(), root).string()] =
            e.is_directory() ? "<dir>" : readText(e.path());
    return tree;
}

// A Quake II tree and the tourney launch for it: three files in two directories.
class TourneyLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        fs::create_directories(root / "baseq2");
        fs::create_directories(root / "tourney");
        WizardState state = initialState(root.string() + "/");
        state.launch.rules = MatchRules{"10", "20", 17488, ""};
        TeamMatch team;
        team.skins = {"male/grunt", "female/athena"};
        team.joinOrder = {{botByDisplayName("Zero"), Side::B}};
        team.orders.tourney = true;
        state.launch.team = team;
        files = assembleLaunch(state, {}, posixPaths()).value().files;
        ASSERT_EQ(files.size(), 3u);
    }

    void existingTargets() {
        for (std::size_t i = 0; i < files.size(); ++i)
            writeText(files[i].path, "// the launch before, file " + std::to_string(i + 1) + "\n");
    }

    // The next attempt, without faults, writes every file and leaves nothing else behind.
    void expectNextAttemptSucceeds() {
        ASSERT_EQ(writeFilesAtomically(files), std::nullopt);
        for (const auto& f : files)
            EXPECT_EQ(readText(f.path), f.text) << f.path;
        const auto tree = snapshot(root);
        EXPECT_EQ(tree.size(), 5u) << "two directories and three files, no temporary files";
    }

    QTemporaryDir dir;
    fs::path root;
    std::vector<FileToWrite> files;
};

// Makes the kernel refuse to grow any file past `bytes` while it lives, as a full disk would; the
// write that crosses the limit fails with part of its data written.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

struct Fault {
    const char* name;
    std::size_t failingFile; // 0-based, in the launch's order
    bool targetsExist;
    bool diskFull;      // a real short write instead of a refusal before the write
    const char* reason; // what the message must give as the cause
};

void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

class FaultyWrite : public TourneyLaunch, public ::testing::WithParamInterface<Fault> {};

TEST_P(FaultyWrite, ChangesNothingAndTheNextAttemptSucceeds) {
    const Fault fault = GetParam();
    if (fault.targetsExist)
        existingTargets();
    const auto before = snapshot(root);

    std::unique_ptr<FileSizeLimit> limit;
    FileWriteHooks hooks;
    hooks.beforeWrite = [&](std::size_t index, const QString&) -> QString {
        if (index != fault.failingFile)
            return {};
        if (!fault.diskFull)
            return QStringLiteral("Input/output error");
        // The temporary file is open and empty; the server configuration does not fit in 100.
        limit = std::make_unique<FileSizeLimit>(100);
        return {};
    };
    const auto failure = writeFilesAtomically(files, hooks);
    limit.reset();

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(files[fault.failingFile].path), std::string::npos) << *failure;
    EXPECT_NE(failure->find(fault.reason), std::string::npos) << *failure;
    EXPECT_EQ(snapshot(root), before) << "a target changed or a temporary file was left";
    expectNextAttemptSucceeds();
}

INSTANTIATE_TEST_SUITE_P(
    TourneyFiles, FaultyWrite,
    ::testing::Values(Fault{"FirstFileFails", 0, true, false, "Input/output error"},
                      Fault{"SecondFileFails", 1, true, false, "Input/output error"},
                      Fault{"ThirdFileFails", 2, true, false, "Input/output error"},
                      Fault{"ThirdFileFailsInAFreshTree", 2, false, false, "Input/output error"},
                      Fault{"DiskFullInTheSecondFile", 1, true, true, "File too large"},
                      Fault{"DiskFullInTheSecondFileOfAFreshTree", 1, false, true,
                            "File too large"}),
    [](const auto& test) { return std::string(test.param.name); });

// Faults of the tree itself: the writer finds them without help.
struct TreeFault {
    const char* name;
    std::function<void(const fs::path& root)> breakTree;
    std::function<void(const fs::path& root)> mendTree;
    const char* namedFile; // the path the message names, below the root
};

void PrintTo(const TreeFault& fault, std::ostream* os) {
    *os << fault.name;
}

class BrokenTree : public TourneyLaunch, public ::testing::WithParamInterface<TreeFault> {};

TEST_P(BrokenTree, ChangesNothingAndTheNextAttemptSucceeds) {
    const auto& fault = GetParam();
    existingTargets();
    fault.breakTree(root);
    const auto before = snapshot(root);

    const auto failure = writeFilesAtomically(files);

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find((root / fault.namedFile).string()), std::string::npos) << *failure;
    EXPECT_EQ(snapshot(root), before) << "a target changed or a temporary file was left";
    fault.mendTree(root);
    expectNextAttemptSucceeds();
}

INSTANTIATE_TEST_SUITE_P(
    TourneyFiles, BrokenTree,
    ::testing::Values(TreeFault{"TourneyDirectoryMissing",
                                [](const fs::path& r) { fs::remove_all(r / "tourney"); },
                                [](const fs::path& r) { fs::create_directories(r / "tourney"); },
                                "tourney/vexobat.cfg"},
                      TreeFault{"LastTargetIsADirectory",
                                [](const fs::path& r) {
                                    fs::remove(r / "tourney/gbot.cfg");
                                    fs::create_directories(r / "tourney/gbot.cfg/inside");
                                },
                                [](const fs::path& r) { fs::remove_all(r / "tourney/gbot.cfg"); },
                                "tourney/gbot.cfg"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FileWriter, WritesTheTextByteForByteAndKeepsAnExistingFilesPermissions) {
    QTemporaryDir dir;
    const fs::path root(dir.path().toStdString());
    const std::string text = "line 1\nno CR added\n\xe9\0 8-bit, no line end"s;
    writeText(root / "kept.cfg", "old");
    fs::permissions(root / "kept.cfg", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_exec);
    const std::vector<FileToWrite> files{{(root / "kept.cfg").string(), text},
                                         {(root / "new.cfg").string(), text}};

    ASSERT_EQ(writeFilesAtomically(files), std::nullopt);

    for (const auto& f : files)
        EXPECT_EQ(readText(f.path), text);
    EXPECT_EQ(fs::status(root / "kept.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_exec);
    EXPECT_EQ(fs::status(root / "new.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    EXPECT_EQ(snapshot(root).size(), 2u);
}

} // namespace
} // namespace vexo
