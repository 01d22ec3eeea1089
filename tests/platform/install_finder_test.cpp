// SPDX-License-Identifier: GPL-3.0-or-later
#include "install_finder.h"

#include "install_listing.h"
#include "test_files.h"
#include "within_time.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::program;
using testing::touch;
using testing::writeText;

// A home folder laid out as players have it, and system folders inside the same temporary tree.
class InstallFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        home = root / "home" / "ann";
        const fs::path steam = home / ".local/share/Steam";
        const fs::path library2 = root / "mnt" / "games lib";
        writeText(
            (fs::create_directories(steam / "steamapps"), steam / "steamapps/libraryfolders.vdf"),
            "\"libraryfolders\"\n{\n"
            "\t\"0\"\n\t{\n\t\t\"path\"\t\t\"" +
                steam.string() +
                "\"\n\t}\n"
                "\t\"1\"\n\t{\n\t\t\"path\"\t\t\"" +
                library2.string() +
                "\"\n\t}\n"
                "\t\"2\"\n\t{\n\t\t\"path\"\t\t\"" +
                (root / "gone").string() + "\"\n\t}\n}\n");
        fs::create_directories(home / ".steam");
        fs::create_directory_symlink(steam, home / ".steam/steam");

        steamGame = steam / "steamapps/common/Quake 2";
        touch(steamGame / "baseq2/pak0.pak");
        touch(steamGame / "quake2.exe");
        touch(steamGame / "gladiator/gamex86.dll");
        // The remaster beside it: a Quake II tree of its own that cannot run the bot.
        touch(steamGame / "rerelease/baseq2/pak0.pak");
        program(steamGame / "rerelease/quake2");

        libraryGame = library2 / "steamapps/common/Quake 2";
        touch(libraryGame / "BaseQ2/PAK0.PAK");

        homeGame = home / "quake2";
        program(homeGame / "quake2");
        touch(homeGame / "baseq2/pak0.pak");
        touch(homeGame / "gladiator/gamei386.so");

        const fs::path driveC = home / ".wine/drive_c";
        wineGame = driveC / "Program Files (x86)/Quake II";
        touch(wineGame / "baseq2/pak0.pak");
        touch(wineGame / "QUAKE2.EXE");
        touch(wineGame / "Gladiator/gamex86.dll");
        fs::create_directories(wineGame / "Tourney");
        touch(driveC / "windows/system32/q2/baseq2/pak0.pak");
        touch(driveC / "a/b/c/d/Quake2/baseq2/pak0.pak"); // below the searched depth
        fs::create_directory_symlink(driveC, driveC / "users-loop");

        prefixGame = root / "prefix/drive_c/GOG Games/Quake II";
        touch(prefixGame / "baseq2/pak0.pak");
        touch(prefixGame / "quake2.exe");

        packaged = root / "usr/share/games/quake2";
        touch(packaged / "baseq2/pak0.pak");
        fs::permissions(packaged / "baseq2", fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);

        places.home = home.string();
        places.winePrefix = (root / "prefix").string();
        places.systemFolders = {(root / "usr/local/games/quake2").string(), packaged.string()};
        // The home install remembered under another spelling: it is still found once, first.
        places.remembered = {(home / "." / "quake2/").string(), (root / "nowhere").string()};
    }
    void TearDown() override { fs::permissions(packaged / "baseq2", fs::perms::owner_all); }

    QTemporaryDir dir;
    fs::path root, home, steamGame, libraryGame, homeGame, wineGame, prefixGame, packaged;
    SearchPlaces places;
};

TEST_F(InstallFinderTest, FindsEveryInstallOnceWithItsMarksBestFirst) {
    const auto found = findInstalls(places, true);
    const std::string expected =
        homeGame.string() + "\tquake2\tgladiator\t-\twritable\n" + steamGame.string() +
        "\twine quake2.exe\tgladiator\t-\twritable\n" + wineGame.string() +
        "\twine QUAKE2.EXE\tGladiator\tTourney\twritable\n" + libraryGame.string() +
        "\t-\t-\t-\twritable\n" + prefixGame.string() + "\twine quake2.exe\t-\t-\twritable\n" +
        packaged.string() + "\t-\t-\t-\t-\n";
    EXPECT_EQ(formatInstalls(found, posixPaths()), expected);
    ASSERT_EQ(found.size(), 6u);
    EXPECT_EQ(found[0].kind, PlaceKind::Remembered);
    EXPECT_EQ(found[2].kind, PlaceKind::WinePrefix);
    EXPECT_EQ(found[2].marks.gladiatorModule, "gamex86.dll");
    EXPECT_EQ(found[3].marks.baseq2, "BaseQ2");
}

TEST_F(InstallFinderTest, WithoutWineTheWindowsGamesCannotRunTheMatch) {
    const auto found = findInstalls(places, false);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].path, homeGame.string()) << "the native game is the one ready";
    EXPECT_EQ(found[0].marks.program, GameProgramKind::Native);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[1].path, steamGame.string());
    EXPECT_EQ(found[1].marks.program, GameProgramKind::NeedsWine);
}

TEST_F(InstallFinderTest, NothingToFindInAnEmptyHome) {
    SearchPlaces empty;
    empty.home = (root / "empty").string();
    empty.systemFolders = {};
    fs::create_directories(empty.home);
    EXPECT_TRUE(findInstalls(empty, true).empty());
}

// A wide Wine prefix is searched only so far: the search ends, and an install beyond the limit of
// listed folders is not found, while one found earlier is kept.
TEST_F(InstallFinderTest, AWidePrefixIsSearchedWithinTheLimit) {
    SearchPlaces wide;
    wide.home = (root / "wide").string();
    wide.systemFolders = {};
    const fs::path driveC = root / "wide/.wine/drive_c";
    touch(driveC / "0 early/baseq2/pak0.pak");
    for (int i = 0; i < kMaxFoldersListed + 100; ++i)
        fs::create_directories(driveC / ("folder " + std::to_string(1000 + i)));
    touch(driveC / "zzz late/baseq2/pak0.pak");
    const auto found = findInstalls(wide, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, (driveC / "0 early").string());
}

// A wide prefix, each of its folders holding more: no more folders wait in the search's queue than
// it could ever list.
TEST_F(InstallFinderTest, TheQueueOfFoldersToListIsBounded) {
    SearchPlaces wide;
    wide.home = (root / "wide").string();
    wide.systemFolders = {};
    const fs::path driveC = root / "wide/.wine/drive_c";
    for (int i = 0; i < kMaxFoldersListed + 50; ++i)
        for (const char* sub : {"a", "b", "c"})
            fs::create_directories(driveC / ("folder " + std::to_string(1000 + i)) / sub);
    SearchCounts counts;
    findInstalls(wide, true, &counts);
    EXPECT_EQ(counts.listed, kMaxFoldersListed);
    EXPECT_LE(counts.queuedAtMost, static_cast<std::size_t>(kMaxFoldersListed));
    EXPECT_TRUE(counts.stopped);
}

// Writes one line into a file of /proc.
bool writeProc(const char* file, const std::string& line) {
    std::ofstream out(file);
    out << line;
    out.flush();
    return static_cast<bool>(out);
}

// A Wine prefix whose drive_c holds bind mounts of itself, as a sandbox may make them: they are
// no links, but the same folder under other names. Each is entered once, so the search stays
// small and reaches the install behind them. Made in a user and mount namespace of a child
// process of its own; skipped where the system allows none.
TEST_F(InstallFinderTest, AFolderMountedIntoItselfIsEnteredOnce) {
    SearchPlaces looped;
    looped.home = (root / "looped").string();
    looped.systemFolders = {};
    const fs::path driveC = root / "looped/.wine/drive_c";
    const int loops = 20;
    for (int i = 0; i < loops; ++i)
        fs::create_directories(driveC / ("loop" + std::to_string(10 + i)));
    const fs::path game = driveC / "zz/Quake2";
    touch(game / "baseq2/pak0.pak");
    const auto uid = std::to_string(::getuid());
    const auto gid = std::to_string(::getgid());

    const auto said = testing::withinTime(std::chrono::seconds(60), [&]() -> std::string {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
            !writeProc("/proc/self/setgroups", "deny") ||
            !writeProc("/proc/self/uid_map", "0 " + uid + " 1") ||
            !writeProc("/proc/self/gid_map", "0 " + gid + " 1") ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "no namespace";
        for (int i = 0; i < loops; ++i) {
            const fs::path loop = driveC / ("loop" + std::to_string(10 + i));
            if (::mount(driveC.c_str(), loop.c_str(), nullptr, MS_BIND, nullptr) != 0)
                return "no namespace";
        }
        SearchCounts counts;
        const auto found = findInstalls(looped, true, &counts);
        const bool ok = found.size() == 1 && found[0].path == game.string();
        // Small: drive_c, zz and the install, whatever the loops.
        const bool few = counts.listed < 10 && !counts.stopped;
        return std::string(ok ? "found" : "not found") + (few ? "" : ", ") +
               (few ? "" : std::to_string(counts.listed) + " folders listed");
    });

    ASSERT_TRUE(said.has_value()) << "the search did not end";
    if (*said == "no namespace")
        GTEST_SKIP() << "this system allows no user and mount namespace";
    EXPECT_EQ(*said, "found");
}

} // namespace
} // namespace vexo
