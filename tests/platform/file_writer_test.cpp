// SPDX-License-Identifier: GPL-3.0-or-later
#include "hooked_file_steps.h"
#include "result_printers.h"
#include "within_time.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::modeOf;
using testing::readText;
using testing::snapshot;
using testing::TourneyLaunch;
using testing::WriterTest;
using testing::writeText;
using namespace std::string_literals;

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

// A real short write: the disk fills up in the middle of one of the new files.
struct DiskFull {
    const char* name;
    std::size_t failingFile; // in the launch's order
    bool targetsExist;
};

void PrintTo(const DiskFull& fault, std::ostream* os) {
    *os << fault.name;
}

class FullDisk : public TourneyLaunch, public ::testing::WithParamInterface<DiskFull> {};

TEST_P(FullDisk, ChangesNothingAndTheNextAttemptSucceeds) {
    const DiskFull fault = GetParam();
    if (fault.targetsExist)
        existingTargets();
    const auto before = snapshot(root);

    std::unique_ptr<FileSizeLimit> limit;
    std::size_t newFiles = 0;
    const FileSteps steps = hookedFileSteps([&](const StepCall& step) {
        // The new file is open and empty; the server configuration does not fit in 100 bytes.
        if (std::string_view(step.name) == "open" && step.path.ends_with(".new") &&
            newFiles++ == fault.failingFile)
            limit = std::make_unique<FileSizeLimit>(100);
        return 0;
    });
    const auto failure = write(files, &steps);
    limit.reset();

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find(files[fault.failingFile].path), std::string::npos) << *failure;
    EXPECT_NE(failure->find("File too large"), std::string::npos) << *failure;
    EXPECT_EQ(snapshot(root), before) << "a target changed or a temporary file was left";
    expectNextAttemptSucceeds();
}

INSTANTIATE_TEST_SUITE_P(TourneyFiles, FullDisk,
                         ::testing::Values(DiskFull{"InTheSecondFile", 1, true},
                                           DiskFull{"InTheSecondFileOfAFreshTree", 1, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// Faults of the tree itself: the writer finds them without help.
struct TreeFault {
    const char* name;
    std::function<void(const fs::path& root)> breakTree;
    std::function<void(const fs::path& root)> repairTree;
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

    const auto failure = write(files);

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find((root / fault.namedFile).string()), std::string::npos) << *failure;
    EXPECT_EQ(snapshot(root), before) << "a target changed or a temporary file was left";
    fault.repairTree(root);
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

TEST_F(WriterTest, WritesTheTextByteForByteAndKeepsAnExistingFilesPermissions) {
    const std::string text = "line 1\nno CR added\n\xe9\0 8-bit, no line end"s;
    writeText(root / "kept.cfg", "old");
    fs::permissions(root / "kept.cfg", fs::perms::owner_read | fs::perms::owner_write |
                                           fs::perms::group_read | fs::perms::others_exec);
    const std::vector<FileToWrite> files{{(root / "kept.cfg").string(), text},
                                         {(root / "new.cfg").string(), text}};

    ASSERT_EQ(write(files), std::nullopt);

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

// A single-file launch into baseq2 of a tree, for the cases that are about one target.
class OneTarget : public WriterTest {
protected:
    void SetUp() override {
        WriterTest::SetUp();
        fs::create_directories(root / "baseq2");
        fs::create_directories(root / "dotfiles");
        target = root / "baseq2/vexo.cfg";
    }
    Failure write(const std::string& text, bool secret = false) {
        return WriterTest::write({{target.string(), text, secret}});
    }
    fs::path target;
};

// Players keep their configuration in a dotfiles folder and link it into the tree: the file the
// link names gets the text and the link stays. A dangling link names the file to create.
struct LinkedTarget {
    const char* name;
    std::function<void(const fs::path& root)> link;
    const char* written; // below the root
    const char* before;  // its text before the launch, nullptr when it does not exist
};

void PrintTo(const LinkedTarget& c, std::ostream* os) {
    *os << c.name;
}

class LinkedTargets : public OneTarget, public ::testing::WithParamInterface<LinkedTarget> {};

TEST_P(LinkedTargets, TheLinkStaysAndTheFileItNamesGetsTheText) {
    const auto& c = GetParam();
    if (c.before)
        writeText(root / c.written, c.before);
    c.link(root);
    const auto linkText = fs::read_symlink(target);

    ASSERT_EQ(write("new text\n"), std::nullopt);

    ASSERT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), linkText);
    EXPECT_EQ(readText(root / c.written), "new text\n");
    EXPECT_EQ(readText(target), "new text\n");
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedTargets,
    ::testing::Values(
        LinkedTarget{"Relative",
                     [](const fs::path& r) {
                         fs::create_symlink("../dotfiles/vexo.cfg", r / "baseq2/vexo.cfg");
                     },
                     "dotfiles/vexo.cfg", "old\n"},
        LinkedTarget{"Absolute",
                     [](const fs::path& r) {
                         fs::create_symlink(r / "dotfiles/vexo.cfg", r / "baseq2/vexo.cfg");
                     },
                     "dotfiles/vexo.cfg", "old\n"},
        LinkedTarget{"LinkToALink",
                     [](const fs::path& r) {
                         fs::create_symlink("q2.cfg", r / "dotfiles/current.cfg");
                         fs::create_symlink("../dotfiles/current.cfg", r / "baseq2/vexo.cfg");
                     },
                     "dotfiles/q2.cfg", "old\n"},
        LinkedTarget{"Dangling",
                     [](const fs::path& r) {
                         fs::create_symlink("../dotfiles/vexo.cfg", r / "baseq2/vexo.cfg");
                     },
                     "dotfiles/vexo.cfg", nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// Targets that cannot be written: refused, named with the reason, and nothing changes.
struct UnwritableTarget {
    const char* name;
    std::function<void(const fs::path& target)> prepare;
    const char* reason;
};

void PrintTo(const UnwritableTarget& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableTargets : public OneTarget,
                          public ::testing::WithParamInterface<UnwritableTarget> {};

TEST_P(UnwritableTargets, AreRefusedAndNothingChanges) {
    GetParam().prepare(target);
    const auto before = snapshot(root);

    const auto failure = write("new text\n");

    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("Cannot write the file " + target.string() + ": "), std::string::npos)
        << *failure;
    EXPECT_NE(failure->find(GetParam().reason), std::string::npos) << *failure;
    EXPECT_EQ(snapshot(root), before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableTargets,
    ::testing::Values(
        // As root too: the mode says the file is not to be written.
        UnwritableTarget{"ReadOnlyFile",
                         [](const fs::path& file) {
                             writeText(file, "keep me\n");
                             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
                         },
                         "read-only"},
        UnwritableTarget{"LinkToAReadOnlyFile",
                         [](const fs::path& file) {
                             writeText(file.parent_path() / "../dotfiles/vexo.cfg", "keep me\n");
                             fs::permissions(file.parent_path() / "../dotfiles/vexo.cfg",
                                             fs::perms::owner_read);
                             fs::create_symlink("../dotfiles/vexo.cfg", file);
                         },
                         "read-only"},
        UnwritableTarget{
            "DanglingLinkIntoAMissingFolder",
            [](const fs::path& file) { fs::create_symlink("../nowhere/vexo.cfg", file); },
            "No such file or directory"},
        UnwritableTarget{"LinkLoop",
                         [](const fs::path& file) { fs::create_symlink("vexo.cfg", file); },
                         "Too many levels of symbolic links"},
        UnwritableTarget{"Folder", [](const fs::path& file) { fs::create_directories(file / "x"); },
                         "it is a folder"}),
    [](const auto& test) { return std::string(test.param.name); });

// The name of a lock of Vexo's taken by something else: a pipe, which would make the launch wait
// for a writer for ever, a folder or a link. The launch is refused at once, saying what stands
// where, and changes nothing.
struct TakenName {
    const char* name;
    bool stateFolder; // the state folder's lock, else the lock of the folder written into
    std::function<void(const fs::path& at)> make;
    const char* found;
};

void PrintTo(const TakenName& c, std::ostream* os) {
    *os << c.name;
}

class TakenLockNames : public OneTarget, public ::testing::WithParamInterface<TakenName> {};

TEST_P(TakenLockNames, AreRefusedAtOnceSayingWhatIsThere) {
    const auto& c = GetParam();
    const fs::path lock = c.stateFolder ? fs::path(stateDir.path().toStdString()) / "launch.lock"
                                        : root / "baseq2/.vexo-launch.lock";
    c.make(lock);
    writeText(target, "old\n");
    const auto before = snapshot(root);

    const auto said = testing::withinTime(std::chrono::seconds(20), [&] {
        const auto failure = write("new\n");
        return failure ? *failure : std::string("written");
    });

    ASSERT_TRUE(said.has_value()) << "the launch waited on " << lock;
    EXPECT_NE(said->find(lock.string() + " is " + c.found), std::string::npos) << *said;
    EXPECT_NE(said->find("Remove it"), std::string::npos) << *said;
    EXPECT_EQ(said->find(target.string()), std::string::npos) << "it names another file: " << *said;
    EXPECT_EQ(snapshot(root), before);
}

const auto kFifo = [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
const auto kFolder = [](const fs::path& at) { fs::create_directories(at / "inside"); };
const auto kLink = [](const fs::path& at) {
    writeText(at.parent_path() / "elsewhere", "");
    fs::create_symlink("elsewhere", at);
};

INSTANTIATE_TEST_SUITE_P(
    Locks, TakenLockNames,
    ::testing::Values(TakenName{"PipeAsTheFolderLock", false, kFifo, "a named pipe (FIFO)"},
                      TakenName{"FolderAsTheFolderLock", false, kFolder, "a folder"},
                      TakenName{"LinkAsTheFolderLock", false, kLink, "a symbolic link"},
                      TakenName{"PipeAsTheStateLock", true, kFifo, "a named pipe (FIFO)"},
                      TakenName{"FolderAsTheStateLock", true, kFolder, "a folder"}),
    [](const auto& test) { return std::string(test.param.name); });

// A new file gets the usual mode under the user's umask, unless it holds a secret; an existing
// file keeps its mode, unless it holds a secret.
struct ModeCase {
    const char* name;
    mode_t umask;
    int existingMode; // -1: the file is new
    bool secret;
    mode_t expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class Modes : public OneTarget, public ::testing::WithParamInterface<ModeCase> {
protected:
    void TearDown() override { ::umask(saved); }
    mode_t saved = ::umask(022);
};

TEST_P(Modes, OfTheWrittenFile) {
    const auto& c = GetParam();
    if (c.existingMode >= 0) {
        writeText(target, "old\n");
        ::chmod(target.c_str(), static_cast<mode_t>(c.existingMode));
    }
    ::umask(c.umask);

    ASSERT_EQ(write("new\n", c.secret), std::nullopt);

    EXPECT_EQ(modeOf(target), c.expected);
    EXPECT_EQ(readText(target), "new\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, Modes,
    ::testing::Values(ModeCase{"NewUnderUmask022", 022, -1, false, 0644},
                      ModeCase{"NewUnderUmask002", 002, -1, false, 0664},
                      ModeCase{"NewUnderUmask077", 077, -1, false, 0600},
                      ModeCase{"NewSecret", 022, -1, true, 0600},
                      ModeCase{"NewSecretUnderUmask000", 0, -1, true, 0600},
                      ModeCase{"ExistingKeepsItsMode", 022, 0640, false, 0640},
                      ModeCase{"ExistingKeepsAWiderMode", 077, 0666, false, 0666},
                      ModeCase{"ExistingSecretBecomesItsOwnersOnly", 022, 0644, true, 0600},
                      ModeCase{"ExistingPrivateSecretStaysSo", 000, 0600, true, 0600}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(TourneyLaunch, TheServerPasswordFileIsNewlyWrittenForItsOwnerOnly) {
    const mode_t saved = ::umask(022);
    ASSERT_EQ(write(files), std::nullopt);
    ::umask(saved);
    EXPECT_EQ(modeOf(root / "baseq2/vexo.cfg"), 0644);
    EXPECT_EQ(modeOf(root / "tourney/vexobat.cfg"), 0600);
    EXPECT_EQ(modeOf(root / "tourney/gbot.cfg"), 0644);
}

// An older version left the server password file readable by everyone: the launch that replaces
// it makes it its owner's alone, and the other files keep their modes.
TEST_F(TourneyLaunch, AWorldReadablePasswordFileIsReplacedForItsOwnerOnly) {
    existingTargets();
    for (const auto& f : files)
        fs::permissions(f.path, fs::perms::owner_read | fs::perms::owner_write |
                                    fs::perms::group_read | fs::perms::others_read);
    ASSERT_EQ(write(files), std::nullopt);
    EXPECT_EQ(modeOf(root / "baseq2/vexo.cfg"), 0644);
    EXPECT_EQ(modeOf(root / "tourney/vexobat.cfg"), 0600);
    EXPECT_EQ(modeOf(root / "tourney/gbot.cfg"), 0644);
}

// The file names are bytes: a folder whose name is not UTF-8 is as good as any other.
TEST_F(WriterTest, WritesIntoAFolderWhoseNameIsNotUtf8) {
    root /= "Quake II \xe9\xff";
    fs::create_directories(root / "baseq2");
    fs::create_directories(root / "tourney");
    const auto files = testing::tourneyFiles(root);

    ASSERT_EQ(write(files), std::nullopt);
    for (const auto& f : files)
        EXPECT_EQ(readText(f.path), f.text);

    fs::create_directories(root / "tourney/gbot.cfg.new");
    const auto failure = write({{(root / "tourney/gbot.cfg.new").string(), "text"}});
    ASSERT_TRUE(failure.has_value());
    // Shown escaped, as every message shows a path.
    EXPECT_NE(failure->find("Quake II \\xE9\\xFF/tourney/gbot.cfg.new"), std::string::npos)
        << *failure;
}

// An immutable file (chattr +i) cannot be replaced even by root: found when its turn comes, after
// the files before it were replaced, which go back.
TEST_F(TourneyLaunch, AnImmutableTargetIsRefusedAndTheOthersGoBack) {
    existingTargets();
    const auto before = snapshot(root);
    const int fd = ::open(files[2].path.c_str(), O_RDONLY);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
        (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)) {
        ::close(fd);
        GTEST_SKIP() << "this file system or user cannot make a file immutable";
    }
    const auto failure = write(files);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Cannot write the file " + files[2].path + ": Operation not permitted");
    EXPECT_EQ(snapshot(root), before);
    EXPECT_TRUE(stateLeft().empty());
}

// Root writing over a user's file leaves it the user's.
TEST_F(OneTarget, AnExistingFileKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    writeText(target, "old\n");
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);

    ASSERT_EQ(write("new\n"), std::nullopt);

    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
}

// Root writing a password over a user's file: the password is not handed to that user, whoever
// owned the old file; the new one is the runner's alone.
TEST_F(OneTarget, AFileWithThePasswordBelongsToWhoeverRunsVexo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file away";
    writeText(target, "old\n");
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);

    ASSERT_EQ(write("set rcon_password secret\n", true), std::nullopt);

    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_gid, ::getegid());
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A relative path is the current folder's; the journal keeps it absolute, so that the next
// launch finds the file from wherever it runs.
TEST_F(OneTarget, ARelativePathIsInTheCurrentFolder) {
    const fs::path saved = fs::current_path();
    fs::current_path(root);
    const auto failure = WriterTest::write({{"baseq2/vexo.cfg", "relative\n"}});
    fs::current_path(saved);

    ASSERT_EQ(failure, std::nullopt);
    EXPECT_EQ(readText(target), "relative\n");
}

} // namespace
} // namespace vexo
