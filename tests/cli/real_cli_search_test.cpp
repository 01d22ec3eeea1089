// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli's searches from outside, on trees made to be slow or endless: loose maps behind folder
// links that lead back into maps/, one costly map under a thousand names, a Wine prefix with more
// folders than the install search lists.
#include "map_fixtures.h"
#include "real_cli.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vexo {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::CliTree;
using testing::put;

// Each tree has maps/a.bsp, whose first entity never ends within the 1 MiB a title is looked for
// in. Two links to maps/ itself made --list-maps read it again along every path of links, 16
// folders deep (21 GB, past 300 s); a thousand hard links made it read the map a thousand times.
TEST(RealCliSearch, LoosePathsToOneCostlyMapAreListedAtTheCostOfOneRead) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& maps);
        const char* said; // on stderr
    } const cases[] = {
        {"two links to maps/ itself",
         [](const fs::path& maps) {
             fs::create_directory_symlink(".", maps / "l");
             fs::create_directory_symlink(".", maps / "k");
         },
         "baseq2/maps/l: not looked in: the same folder as baseq2/maps\n"},
        {"a thousand hard links",
         [](const fs::path& maps) {
             for (int i = 0; i < 1000; ++i)
                 fs::create_hard_link(maps / "a.bsp", maps / ("h" + std::to_string(i) + ".bsp"));
         },
         "baseq2/maps/h999.bsp: the first entity does not end"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CliTree t;
        const fs::path maps = t.q2 / "baseq2/maps";
        put(maps / "a.bsp", testing::endlessMap());
        c.make(maps);
        const auto run = t.run({"--quake2-dir", t.q2.string(), "--list-maps"}, {}, 60s);
        ASSERT_TRUE(run.ended) << "still reading after a minute";
        // No map in it can be loaded, so the list is empty: that is a failed listing.
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

// The install search lists at most 400 folders; a Wine prefix of more folders stops it, which is
// said, so that an install beyond them is known to be missing for that reason.
TEST(RealCliSearch, TheInstallSearchSaysWhenItStopsAtItsCap) {
    CliTree t;
    const fs::path driveC = t.root / "home/.wine/drive_c";
    for (int i = 0; i < 450; ++i)
        fs::create_directories(driveC / ("folder" + std::to_string(i)));
    const auto run = t.run({"--find-installs"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("The search stopped after listing 400 folders"), std::string::npos)
        << run.err;
}

} // namespace
} // namespace vexo
