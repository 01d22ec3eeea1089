// SPDX-License-Identifier: GPL-3.0-or-later
// One map scan of a Quake II tree as a whole process, for its wall time and peak memory:
//   map_scan_run QUAKE2DIR [--ranges FILE]
// With --ranges it also writes the byte ranges it read, for floor_maps.
#include "map_scan.h"
#include "read_ranges.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <fstream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    std::string log;
    vexo::MapScanCallbacks callbacks;
    std::size_t maps = 0;
    callbacks.batch = [&](std::vector<vexo::FoundMap> batch) { maps += batch.size(); };
    if (argc == 4 && std::strcmp(argv[2], "--ranges") == 0)
        callbacks.readLog = [&](const std::string& file, std::uint64_t offset, std::size_t length) {
            log += file + '\t' + std::to_string(offset) + '\t' + std::to_string(length) + '\n';
        };
    const auto summary = vexo::scanMaps({std::string(argv[1]) + "/", "gladiator"}, callbacks);
    if (callbacks.readLog)
        std::ofstream(argv[3]) << log;
    std::printf("%zu maps, %zu notes\n", maps, summary.notes.size());
    return maps > 0 ? 0 : 1;
}
