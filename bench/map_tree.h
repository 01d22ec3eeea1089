// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A map collector's Quake II tree for the map-scan benchmarks: paks full of maps and loose maps in
// nested folders, every map a sparse file (or pak member) whose header and entity lump are
// written and whose other bytes are holes, so gigabytes on paper cost little disk.
#include <cstdint>
#include <filesystem>

namespace vexo::bench {

struct CollectorTree {
    int paks = 10;                     // baseq2/pak0.pak up to pak9.pak
    int mapsInPaks = 2000;             // shared out among the paks
    int looseMaps = 1000;              // half in baseq2/maps, half in gladiator/maps, nested
    std::uint64_t mapBytes = 1u << 20; // each map's size on paper
    int ignoredPaks = 0;               // pak10.pak and up, which the game does not load
};

struct TreeMade {
    int maps = 0;
    std::uint64_t bytesOnPaper = 0;
};

TreeMade makeCollectorTree(const std::filesystem::path& root, const CollectorTree& shape);

} // namespace vexo::bench
