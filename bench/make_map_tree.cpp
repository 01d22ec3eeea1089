// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a map collector's tree for scripts/bench:
//   make_map_tree DIR [--paks N] [--maps-in-paks N] [--loose N] [--map-mib N] [--ignored-paks N]
#include "map_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_map_tree DIR [--paks N] [--maps-in-paks N] [--loose N] "
                             "[--map-mib N] [--ignored-paks N]\n");
        return 2;
    }
    vexo::bench::CollectorTree shape;
    // Options are read in name/value pairs from `argv[2]`. A name left without a value, or a name
    // not listed, is ignored, and `atol` gives 0 for a value that is not a number.
    for (int i = 2; i + 1 < argc; i += 2) {
        const long v = std::atol(argv[i + 1]);
        if (std::strcmp(argv[i], "--paks") == 0)
            shape.paks = static_cast<int>(v);
        else if (std::strcmp(argv[i], "--maps-in-paks") == 0)
            shape.mapsInPaks = static_cast<int>(v);
        else if (std::strcmp(argv[i], "--loose") == 0)
            shape.looseMaps = static_cast<int>(v);
        else if (std::strcmp(argv[i], "--map-mib") == 0)
            shape.mapBytes = static_cast<std::uint64_t>(v) << 20;
        else if (std::strcmp(argv[i], "--ignored-paks") == 0)
            shape.ignoredPaks = static_cast<int>(v);
    }
    const auto made = vexo::bench::makeCollectorTree(argv[1], shape);
    // Sizes are shown in decimal gigabytes (bytes / 1e9), not in GiB.
    std::printf("%d maps, %.1f GB on paper\n", made.maps,
                static_cast<double>(made.bytesOnPaper) / 1e9);
    return 0;
}
