// SPDX-License-Identifier: GPL-3.0-or-later
// The map scan on real trees in temporary folders: paks holding stock-named maps, loose maps in
// nested folders, .aas files in every place the bot looks, and names overridden across paks,
// loose files and the Gladiator directory.
#include "bsp_file.h"
#include "map_fixtures.h"
#include "map_scan.h"
#include "pak_file.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <set>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vexo {
namespace {

namespace fs = std::filesystem;
using testing::bsp;
using testing::bspTitled;
using testing::pak;
using testing::put;

class MapScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Separators are made the platform's own, so expected paths built from root below are
        // spelled the way the scan spells the folders it searched.
        root = fs::path(dir.path().toStdString()).make_preferred();
        // The Quake II directory is given with a trailing separator, and "gladiator" is the game
        // directory; the end of the first test checks that the form without a separator lists the
        // same maps.
        tree = {root.string() + "/", "gladiator"};
    }

    // A collector's tree: the stock maps in baseq2/pak0.pak, overrides in pak1.pak, the
    // Gladiator directory and loose files, and a few files the scan must skip.
    void makeCollectorTree() {
        const fs::path base = root / "baseq2";
        const fs::path glad = root / "gladiator";
        // pak0 holds the eight stock maps and one file that is not a map; the expected list keeps
        // pak0's titles for every stock map that nothing else overrides.
        put(base / "pak0.pak", pak({{"pics/colormap.pcx", std::string(768, '\x07')},
                                    {"maps/q2dm1.bsp", bspTitled("The Edge")},
                                    {"maps/q2dm2.bsp", bspTitled("Tokay's Towers")},
                                    {"maps/q2dm3.bsp", bspTitled("The Frag Pipe")},
                                    {"maps/q2dm4.bsp", bspTitled("Lost Hallways")},
                                    {"maps/q2dm5.bsp", bspTitled("The Pits")},
                                    {"maps/q2dm6.bsp", bspTitled("Lava Tomb")},
                                    {"maps/q2dm7.bsp", bspTitled("The Slimy Place")},
                                    {"maps/q2dm8.bsp", bspTitled("WareHouse")}}));
        // pak1 outranks pak0, so its q2dm2 title wins; its q2dm6.aas is where the navigation
        // search finds q2dm6's file.
        put(base / "pak1.pak",
            pak({{"maps/q2dm2.bsp", bspTitled("Tokay's Towers (patched)")}, {"q2dm6.aas", "aas"}}));
        // This file gives the one note that both the full scan and every navigation search below
        // expect.
        put(base / "pak2.pak", "this is no pak");
        // No map named "beyond" appears in any expected list and no note names this pak, so the
        // scan reads nothing from it.
        put(base / "pak10.pak", pak({{"maps/beyond.bsp", bspTitled("Never loaded")}}));
        // A loose map does not override a pak's: the expected q2dm3 keeps pak0's title "The Frag
        // Pipe".
        put(base / "maps" / "q2dm3.bsp", bspTitled("Loose pipe, hidden by pak0.pak"));
        // The title's first byte has its high bit set; the expected list shows this title as
        // "Arena".
        put(base / "maps" / "custom" / "arena.bsp", bspTitled("\xC1rena"));
        put(base / "maps" / "a" / "b" / "c" / "deep.bsp", bspTitled(""));
        // Cut to 100 bytes, so reading its header fails with "too short for a map header (100
        // bytes)".
        put(base / "maps" / "broken.bsp", bspTitled("Broken").substr(0, 100));
        // A file not ending in .bsp is skipped without a note.
        put(base / "maps" / "readme.txt", "not a map");
        // A loose .aas in baseq2 itself, found for q2dm2.
        put(base / "q2dm2.aas", "aas");
        put(glad / "pak0.pak",
            pak({{"maps/gbot.bsp", bspTitled("Bot Arena")}, {"maps/q2dm5.aas", "aas"}}));
        // The Gladiator directory is searched before baseq2, so this loose map overrides pak0's
        // q2dm4.
        put(glad / "maps" / "q2dm4.bsp", bspTitled("Lost Hallways, Gladiator edition"));
        put(glad / "maps" / "q2dm1.aas", "aas");
        // This file sits beside maps/, under custom/, and is still what the search finds for the
        // map custom/arena.
        put(glad / "custom" / "arena.aas", "aas");
    }

    QTemporaryDir dir;
    fs::path root;
    MapTree tree;
};

// The third field is true exactly where a .aas exists for the map: q2dm1, q2dm2, q2dm5, q2dm6 and
// custom/arena. The list is in name order, and each name appears once, with the source that won.
TEST_F(MapScanTest, ListsEveryMapOnceWithTheGamesPrecedenceTitlesMarksAndSources) {
    makeCollectorTree();
    const auto result = scanMapsNow(tree);
    EXPECT_EQ(result.maps,
              (std::vector<FoundMap>{
                  {"a/b/c/deep", "", false, "baseq2/maps/a/b/c/deep.bsp"},
                  {"custom/arena", "Arena", true, "baseq2/maps/custom/arena.bsp"},
                  {"gbot", "Bot Arena", false, "gladiator/pak0.pak"},
                  {"q2dm1", "The Edge", true, "baseq2/pak0.pak"},
                  {"q2dm2", "Tokay's Towers (patched)", true, "baseq2/pak1.pak"},
                  {"q2dm3", "The Frag Pipe", false, "baseq2/pak0.pak"},
                  {"q2dm4", "Lost Hallways, Gladiator edition", false, "gladiator/maps/q2dm4.bsp"},
                  {"q2dm5", "The Pits", true, "baseq2/pak0.pak"},
                  {"q2dm6", "Lava Tomb", true, "baseq2/pak0.pak"},
                  {"q2dm7", "The Slimy Place", false, "baseq2/pak0.pak"},
                  {"q2dm8", "WareHouse", false, "baseq2/pak0.pak"},
              }));
    EXPECT_EQ(result.summary.notes,
              (std::vector<FileNote>{
                  {"baseq2/pak2.pak", "not a pak (no \"PACK\" at its start)"},
                  {"baseq2/maps/broken.bsp", "too short for a map header (100 bytes)"}}));
    // The Gladiator directory comes before baseq2, the order in which names are resolved.
    EXPECT_EQ(result.summary.searched, (std::vector<std::string>{(root / "gladiator").string(),
                                                                 (root / "baseq2").string()}));
    EXPECT_EQ(result.summary.maps, result.maps.size());
    EXPECT_FALSE(result.summary.cancelled);

    // A Quake II directory given without its trailing separator is the same tree.
    tree.quake2Dir = root.string();
    EXPECT_EQ(scanMapsNow(tree).maps, result.maps);
}

// Maps arrive in search order: the Gladiator directory first, then baseq2's paks from the highest
// down, then loose files. The first batch holds 2 maps and each later batch holds 4.
TEST_F(MapScanTest, DeliversBatchesAndProgressInTheGamesOrder) {
    makeCollectorTree();
    std::vector<std::vector<std::string>> batches;
    std::vector<std::pair<std::size_t, std::size_t>> progress;
    MapScanCallbacks callbacks;
    callbacks.batch = [&](std::vector<FoundMap> maps) {
        batches.emplace_back();
        for (const auto& m : maps)
            batches.back().push_back(m.name);
    };
    callbacks.progress = [&](std::size_t done, std::size_t total) {
        progress.emplace_back(done, total);
    };
    MapScanLimits limits;
    limits.firstBatchSize = 2;
    limits.batchSize = 4;
    // Twelve names win: gbot, q2dm4, q2dm2, q2dm1, q2dm3, q2dm5 to q2dm8, deep, custom/arena and
    // broken. The hidden loose q2dm3 and pak0's q2dm4 are not counted.
    const auto summary = scanMaps(tree, callbacks, limits);
    // Twelve maps are found; broken.bsp fails when its title is read.
    EXPECT_EQ(batches,
              (std::vector<std::vector<std::string>>{{"gbot", "q2dm4"},
                                                     {"q2dm2", "q2dm1", "q2dm3", "q2dm5"},
                                                     {"q2dm6", "q2dm7", "q2dm8", "a/b/c/deep"},
                                                     {"custom/arena"}}));
    // The total is known before any title is read. Done advances by each batch: 0, 2, 6, 10. The
    // last batch delivers only custom/arena, yet done still reaches 12, because broken.bsp counts
    // as done.
    EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{
                            {0, 12}, {2, 12}, {6, 12}, {10, 12}, {12, 12}}));
    EXPECT_EQ(summary.maps, 11u);
}

TEST_F(MapScanTest, ReadsOnlyHeadersDirectoriesAndEntitiesHoweverLargeTheArchives) {
    // A pak of 64 MiB on paper: a large texture before the map, and one map with a large lump.
    const std::string map = bsp(testing::entities("The Edge") + std::string(200'000, ' '));
    std::string big =
        pak({{"textures/big.wal", std::string(1 << 20, 'w')}, {"maps/q2dm1.bsp", map}});
    put(root / "baseq2" / "pak0.pak", big);
    // Extending the file adds bytes that no directory entry covers; together with the 1 MiB
    // texture, none of them may be read.
    fs::resize_file(root / "baseq2" / "pak0.pak", 64 << 20);
    put(root / "baseq2" / "maps" / "loose.bsp", map);

    std::map<std::string, std::uint64_t> bytesRead;
    MapScanCallbacks callbacks;
    callbacks.readLog = [&](const std::string& file, std::uint64_t, std::size_t length) {
        bytesRead[fs::path(file).filename().string()] += length;
    };
    const auto summary = scanMaps(tree, callbacks);
    EXPECT_EQ(summary.maps, 2u);
    EXPECT_EQ(summary.notes, std::vector<FileNote>{});
    // For each map, only its header and the first slice of its entities may be read. The pak may
    // add its own header and its two directory entries on top, so the big texture and the padding
    // stay unread.
    const std::uint64_t perMap = kBspHeaderSize + kFirstEntityRead;
    EXPECT_LE(bytesRead["pak0.pak"], kPakHeaderSize + 2 * kPakEntrySize + perMap);
    EXPECT_LE(bytesRead["loose.bsp"], perMap);
}

// A small hostile pak: 4,096 entries naming one map whose first entity never ends within 1 MiB.
// The maps read each range they share once, and together no more entity bytes than the pak holds,
// so the pak costs about one read of itself, not one read of 1 MiB per entry.
TEST_F(MapScanTest, AHostilePakCostsAboutOneReadOfItself) {
    const std::string hostile = testing::hostilePak();
    put(root / "baseq2" / "pak0.pak", hostile);

    std::uint64_t bytesRead = 0;
    std::atomic<bool> cancel = false;
    MapScanCallbacks callbacks;
    callbacks.readLog = [&](const std::string&, std::uint64_t, std::size_t length) {
        bytesRead += length;
        // Far past any bound: stopped here rather than reading on for minutes.
        if (bytesRead > 4 * hostile.size())
            cancel = true;
    };
    callbacks.cancel = &cancel;
    // Cancellation trips at 4 times the pak's size; the expectation below is 2 times, so a passing
    // run never came near the trip.
    const auto summary = scanMaps(tree, callbacks);

    EXPECT_FALSE(summary.cancelled) << bytesRead << " bytes read";
    EXPECT_LE(bytesRead, 2 * hostile.size());
    EXPECT_EQ(summary.maps, 0u);
    // There is one note per directory entry, each saying the first entity does not end.
    ASSERT_EQ(summary.notes.size(), 4096u);
    EXPECT_NE(summary.notes[0].reason.find("does not end"), std::string::npos)
        << summary.notes[0].reason;
}

TEST_F(MapScanTest, StopsWhenCancelled) {
    makeCollectorTree();
    std::atomic<bool> cancel = false;
    std::size_t delivered = 0;
    MapScanCallbacks callbacks;
    callbacks.cancel = &cancel;
    callbacks.batch = [&](std::vector<FoundMap> maps) {
        delivered += maps.size();
        // Cancelling from inside the first batch callback must stop the scan before the next
        // batch: with batches of 2, exactly 2 maps are delivered.
        cancel = true;
    };
    MapScanLimits limits;
    limits.firstBatchSize = limits.batchSize = 2;
    const auto summary = scanMaps(tree, callbacks, limits);
    EXPECT_TRUE(summary.cancelled);
    EXPECT_EQ(delivered, 2u);
}

TEST_F(MapScanTest, LooseWalkIsBoundedInDepthAndCount) {
    put(root / "baseq2" / "maps" / "top.bsp", bspTitled("Top"));
    put(root / "baseq2" / "maps" / "one" / "two" / "deep.bsp", bspTitled("Deep"));
    MapScanLimits shallow;
    // With maxDepth 1, the folder one/ is looked in and one/two/ is not, so deep.bsp is missed. A
    // single note, on baseq2/maps, says so.
    shallow.maxDepth = 1;
    auto result = scanMapsNow(tree, shallow);
    ASSERT_EQ(result.maps.size(), 1u);
    EXPECT_EQ(result.maps[0].name, "top");
    EXPECT_EQ(
        result.summary.notes,
        (std::vector<FileNote>{{"baseq2/maps", "folders more than 1 deep were not looked in"}}));

    for (int i = 0; i < 10; ++i)
        put(root / "baseq2" / "maps" / "many" / ("m" + std::to_string(i) + ".bsp"), bspTitled("M"));
    MapScanLimits few;
    // The tree now holds top.bsp, one/ and many/ with its ten maps, which is more than 5 entries.
    // Which entries come first is not fixed, hence the upper bound on the count.
    few.maxLooseEntries = 5;
    result = scanMapsNow(tree, few);
    EXPECT_LE(result.maps.size(), 5u);
    EXPECT_EQ(result.summary.notes,
              (std::vector<FileNote>{
                  {"baseq2/maps", "only the first 5 files and folders were looked at"}}));
}

// A missing Quake II directory is no error: no maps, no notes, yet both directories are still
// reported as searched.
TEST_F(MapScanTest, EmptyOrMissingTreesListNothingAndSayWhereTheyLooked) {
    tree.quake2Dir = (root / "nowhere").string() + "/";
    auto result = scanMapsNow(tree);
    EXPECT_TRUE(result.maps.empty());
    EXPECT_TRUE(result.summary.notes.empty());
    EXPECT_EQ(result.summary.searched,
              (std::vector<std::string>{(root / "nowhere" / "gladiator").string(),
                                        (root / "nowhere" / "baseq2").string()}));

    // Baseq2 as the game directory is searched once.
    tree = {root.string() + "/", "baseq2"};
    // A folder where a pak belongs gets a note starting "cannot be opened: " rather than being
    // skipped in silence.
    fs::create_directories(root / "baseq2" / "pak0.pak"); // a folder where a pak should be
    result = scanMapsNow(tree);
    EXPECT_TRUE(result.maps.empty());
    EXPECT_EQ(result.summary.searched, std::vector<std::string>{(root / "baseq2").string()});
    ASSERT_EQ(result.summary.notes.size(), 1u);
    EXPECT_EQ(result.summary.notes[0].file, "baseq2/pak0.pak");
    EXPECT_TRUE(result.summary.notes[0].reason.starts_with("cannot be opened: "));
}

#ifndef _WIN32
// A pipe opened for reading waits for a writer: one named like a pak or a map must not stop the
// scan.
TEST_F(MapScanTest, PipesNamedLikePaksOrMapsAreSkippedWithoutWaiting) {
    put(root / "baseq2" / "maps" / "real.bsp", bspTitled("Real"));
    const fs::path pipes[] = {root / "baseq2" / "pak0.pak", root / "baseq2" / "maps" / "pipe.bsp"};
    for (const auto& pipe : pipes)
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    // The scan runs on its own thread, so a scan blocked in open() shows up as a timeout instead
    // of hanging the test.
    auto scan = std::async(std::launch::async, [&] { return scanMapsNow(tree); });
    if (scan.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let each waiting open go in turn so that the test ends.
        while (scan.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            for (const auto& pipe : pipes)
                if (const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                    ::close(fd);
        FAIL() << "the scan waited on a pipe";
    }
    const auto result = scan.get();
    ASSERT_EQ(result.maps.size(), 1u);
    EXPECT_EQ(result.maps[0].name, "real");
    // Both FIFOs get a note, and the real map next to them is still listed.
    EXPECT_EQ(
        result.summary.notes,
        (std::vector<FileNote>{{"baseq2/pak0.pak", "cannot be opened: it is not a file"},
                               {"baseq2/maps/pipe.bsp", "cannot be opened: it is not a file"}}));
}
#endif

TEST_F(MapScanTest, NavigationSearchPathFindsWhatTheBotFinds) {
    makeCollectorTree();
    const struct {
        const char* map;
        const char* found;
    } cases[] = {
        {"q2dm1", "gladiator/maps/q2dm1.aas"},
        {"q2dm2", "baseq2/q2dm2.aas"},
        {"q2dm5", "gladiator/pak0.pak"},
        {"q2dm6", "baseq2/pak1.pak"},
        {"custom/arena", "gladiator/custom/arena.aas"},
        {"q2dm3", ""},
#ifdef _WIN32
        {"Q2DM1", "gladiator/maps/Q2DM1.aas"}, // Windows' file names ignore case
#else
        {"Q2DM1", ""},
#endif
    };
    for (const auto& c : cases) {
        std::vector<FileNote> notes;
        // Each case starts with fresh notes, so the one note about pak2.pak shows that each search
        // reads the paks' directories once.
        const auto path = navigationSearchPath(tree, c.map, notes);
        // q2dm3 has no .aas anywhere, so no hit is found and the expected source is empty.
        const auto hit = findNavigation(path, c.map);
        EXPECT_EQ(hit ? whereFound(path, *hit) : "", c.found) << c.map;
        EXPECT_EQ(notes, (std::vector<FileNote>{
                             {"baseq2/pak2.pak", "not a pak (no \"PACK\" at its start)"}}));
    }
}

} // namespace
} // namespace vexo
