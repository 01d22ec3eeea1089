// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of a map scan: reads exactly the byte ranges the scan read (map_scan_run --ranges)
// with pread, opening each file once, and does nothing else.
//   floor_maps RANGES
#include "read_ranges.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    const long long bytes = vexo::bench::preadRanges(vexo::bench::parseRanges(text.str()));
    std::printf("%lld bytes\n", bytes);
    return bytes > 0 ? 0 : 1;
}
