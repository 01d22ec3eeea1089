// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "map_list.h"
#include "search_path.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The Quake II tree of a match as the wizard holds it.
struct MapTree {
    std::string quake2Dir;    // ends with the separator (one is added when it does not)
    std::string gladiatorDir; // the Gladiator game directory, relative to quake2Dir
};

struct MapScanLimits {
    int maxDepth = 16;                     // folders below a maps folder
    std::size_t maxLooseEntries = 100'000; // files and folders looked at below each maps folder
    std::size_t maxLooseFolders = 4096;    // folders looked in below each maps folder
    std::size_t batchSize = 64;            // maps per delivered batch
    std::size_t firstBatchSize = 16;       // smaller, so that the first rows show sooner
};

// What a scan reports while it runs. Every callback is called on the scanning thread.
struct MapScanCallbacks {
    // Maps in the order the game searches their places; each map comes once.
    std::function<void(std::vector<FoundMap> maps)> batch;
    // Maps whose titles have been read, of all maps found; first (0, total) once the places are
    // known, then after each batch.
    std::function<void(std::size_t done, std::size_t total)> progress;
    // Every byte range read, by file (as the system names it).
    std::function<void(const std::string& file, std::uint64_t offset, std::size_t length)> readLog;
    // Checked between files; once set, the scan stops and delivers nothing more.
    const std::atomic<bool>* cancel = nullptr;
};

struct MapScanSummary {
    std::vector<std::string> searched; // the game directories looked in, as the system names them
    std::vector<FileNote> notes;       // files skipped, and why
    std::size_t maps = 0;              // maps delivered
    bool cancelled = false;
};

// Every map the game can load for the match: pak0.pak..pak9.pak and loose maps/**/*.bsp in the
// Gladiator directory, then in baseq2, the first file found under a name winning as in the game.
// Reads only pak headers and directories and each map's header and entity lump; meant to run off
// the user-interface thread. A file is read once, whatever names lead to it (hard links, links),
// and its maps together read no more entity bytes than it holds; a folder below maps/ is looked
// in once, whatever links lead to it, and the walk stops at the limits, with a note.
MapScanSummary scanMaps(const MapTree& tree, const MapScanCallbacks& callbacks,
                        const MapScanLimits& limits = {});

// The whole scan at once, for vexo-cli and tests: the maps sorted by name.
struct MapScanResult {
    std::vector<FoundMap> maps;
    MapScanSummary summary;
};
MapScanResult scanMapsNow(const MapTree& tree, const MapScanLimits& limits = {});

// The search path the game uses to find the given files: every pak's directory, and those of
// `looseFiles` (paths below a game directory, "/" between folders) that exist loose.
SearchPath lookupSearchPath(const MapTree& tree, const std::vector<std::string>& looseFiles,
                            std::vector<FileNote>& notes);
// The search path the Gladiator bot uses to find one map's navigation file, NAME.aas or
// maps/NAME.aas. With findNavigation (core) this is page 1's test for the .aas file.
SearchPath navigationSearchPath(const MapTree& tree, std::string_view mapName,
                                std::vector<FileNote>& notes);

} // namespace vexo
