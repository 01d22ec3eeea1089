// SPDX-License-Identifier: GPL-3.0-or-later
// The map scan on loose trees made to be slow: folder links that lead back into maps/, a costly map
// under a thousand names, more folders than the walk looks in. A file is read once however many
// names lead to it, a folder is looked in once, and the walk says where it stopped.
#include "map_fixtures.h"
#include "map_scan.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <filesystem>
#include <iterator>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::bspTitled;
using testing::put;

constexpr const char* kEndless =
    "the first entity does not end within the first 1 MiB of the entities";
constexpr const char* kSeen = "not looked in: the same folder as baseq2/maps";

class HostileLooseTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = fs::path(dir.path().toStdString());
        maps = root / "baseq2" / "maps";
        put(maps / "a.bsp", costly);
    }

    // The scan with every byte it reads counted; stopped once far past any bound, rather than
    // reading on for minutes.
    MapScanResult scan(const MapScanLimits& limits = {}) {
        MapScanResult result;
        MapScanCallbacks callbacks;
        callbacks.readLog = [&](const std::string&, std::uint64_t, std::size_t length) {
            bytesRead += length;
            if (bytesRead > 8 * costly.size())
                cancel = true;
        };
        callbacks.cancel = &cancel;
        callbacks.batch = [&](std::vector<FoundMap> found) {
            result.maps.insert(result.maps.end(), std::make_move_iterator(found.begin()),
                               std::make_move_iterator(found.end()));
        };
        result.summary = scanMaps({root.string() + "/", "gladiator"}, callbacks, limits);
        sortMaps(result.maps);
        return result;
    }

    const std::string costly = testing::endlessMap();
    QTemporaryDir dir;
    fs::path root, maps;
    std::atomic<bool> cancel = false;
    std::uint64_t bytesRead = 0;
};

// Two links to maps/ itself made the walk go 16 folders deep along every path of links, reading
// the costly map again at each step. A folder link elsewhere is followed, once.
TEST_F(HostileLooseTree, EachFolderIsLookedInOnceWhateverLinksLeadToIt) {
    fs::create_directory_symlink(".", maps / "l");
    fs::create_directory_symlink(".", maps / "k");
    put(root / "elsewhere" / "x.bsp", bspTitled("Elsewhere"));
    fs::create_directory_symlink(root / "elsewhere", maps / "ext");
    fs::create_directory_symlink(root / "elsewhere", maps / "ext2");

    const auto result = scan();
    ASSERT_FALSE(result.summary.cancelled) << bytesRead << " bytes read";
    EXPECT_LE(bytesRead, costly.size() + 1024);
    EXPECT_EQ(result.maps,
              (std::vector<FoundMap>{{"ext/x", "Elsewhere", false, "baseq2/maps/ext/x.bsp"}}));
    EXPECT_EQ(result.summary.notes,
              (std::vector<FileNote>{
                  {"baseq2/maps/ext2", "not looked in: the same folder as baseq2/maps/ext"},
                  {"baseq2/maps/k", kSeen},
                  {"baseq2/maps/l", kSeen},
                  {"baseq2/maps/a.bsp", kEndless}}));
}

// A thousand hard links and a link to one costly map cost one read of it; each name is listed,
// with what that read found.
TEST_F(HostileLooseTree, AFileIsReadOnceWhateverNamesLeadToIt) {
    for (int i = 0; i < 1000; ++i)
        fs::create_hard_link(maps / "a.bsp", maps / ("h" + std::to_string(i) + ".bsp"));
    fs::create_symlink("a.bsp", maps / "s.bsp");
    put(maps / "t.bsp", bspTitled("Shared"));
    fs::create_hard_link(maps / "t.bsp", maps / "u.bsp");

    const auto result = scan();
    ASSERT_FALSE(result.summary.cancelled) << bytesRead << " bytes read";
    EXPECT_LE(bytesRead, costly.size() + bspTitled("Shared").size());
    EXPECT_EQ(result.maps, (std::vector<FoundMap>{{"t", "Shared", false, "baseq2/maps/t.bsp"},
                                                  {"u", "Shared", false, "baseq2/maps/u.bsp"}}));
    ASSERT_EQ(result.summary.notes.size(), 1002u);
    for (const auto& note : result.summary.notes)
        EXPECT_EQ(note.reason, kEndless) << note.file;
}

TEST_F(HostileLooseTree, TheWalkStopsAtItsFolderCapAndSaysSo) {
    for (int i = 0; i < 6; ++i)
        put(maps / ("f" + std::to_string(i)) / "m.bsp", bspTitled("M"));
    MapScanLimits few;
    few.maxLooseFolders = 3;
    const auto result = scan(few);
    EXPECT_EQ(result.maps.size(), 3u);
    EXPECT_EQ(result.summary.notes,
              (std::vector<FileNote>{{"baseq2/maps", "only the first 3 folders were looked in"},
                                     {"baseq2/maps/a.bsp", kEndless}}));
}

} // namespace
} // namespace vexo
