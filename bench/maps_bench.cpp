// SPDX-License-Identifier: GPL-3.0-or-later
// The map scan against its floor, in one process: the scan of a collector's tree (every step:
// pak directories, the loose walk, titles, navigation marks) against reading exactly the byte
// ranges it read with pread and nothing else. Wall time, medians of interleaved repetitions;
// then how the scan's time grows with the number of maps.
#include "map_fixtures.h"
#include "map_scan.h"
#include "map_tree.h"
#include "read_ranges.h"

#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using namespace vexo;
using namespace vexo::bench;

struct Tree {
    std::string root;
    int maps;
    std::vector<FileRanges> ranges;
};

// The whole tree, and smaller ones in the same proportions for the growth.
std::map<int, Tree> makeTrees(const QTemporaryDir& dir) {
    std::map<int, Tree> trees;
    for (const int eighths : {1, 2, 4, 8}) {
        const std::string root = dir.path().toStdString() + "/tree" + std::to_string(eighths) + "/";
        const TreeMade made =
            makeCollectorTree(root, {10, 250 * eighths, 125 * eighths, 1u << 20, 0});
        std::string log;
        MapScanCallbacks callbacks;
        callbacks.readLog = [&](const std::string& file, std::uint64_t offset, std::size_t length) {
            log += file + '\t' + std::to_string(offset) + '\t' + std::to_string(length) + '\n';
        };
        scanMaps({root, "gladiator"}, callbacks);
        trees[made.maps] = {root, made.maps, parseRanges(log)};
    }
    return trees;
}

// A small hostile pak: 4,096 entries naming one map whose first entity never ends within 1 MiB.
// Its floor reads the whole pak once.
Tree makeHostileTree(const QTemporaryDir& dir) {
    const std::string root = dir.path().toStdString() + "/hostile/";
    const std::string pak = testing::hostilePak();
    std::filesystem::create_directories(root + "baseq2");
    std::ofstream(root + "baseq2/pak0.pak", std::ios::binary) << pak;
    return {root, 0, {{root + "baseq2/pak0.pak", {{0, pak.size()}}}}};
}

void scan(benchmark::State& state, const Tree* tree) {
    for (auto _ : state) {
        const auto summary = scanMaps({tree->root, "gladiator"}, {});
        if (static_cast<int>(summary.maps) != tree->maps)
            state.SkipWithError("the scan missed maps");
        benchmark::DoNotOptimize(summary);
    }
}

void floorOf(benchmark::State& state, const Tree* tree) {
    for (auto _ : state)
        if (preadRanges(tree->ranges) < 0)
            state.SkipWithError("a range could not be read");
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    const auto trees = makeTrees(dir);
    const Tree hostile = makeHostileTree(dir);
    benchmark::RegisterBenchmark("scan/hostile", scan, &hostile)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("floor/hostile", floorOf, &hostile)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const auto& [maps, tree] : trees) {
        const std::string n = std::to_string(maps);
        benchmark::RegisterBenchmark(("scan/maps/" + n).c_str(), scan, &tree)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("floor/maps/" + n).c_str(), floorOf, &tree)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    bench::MedianReporter reporter(bench::MedianReporter::Clock::Wall, benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto at = [&](const std::string& name) {
        const auto it = reporter.medians.find(name);
        return it == reporter.medians.end() ? 0.0 : it->second;
    };
    const int largest = trees.rbegin()->first;
    const std::string n = std::to_string(largest);
    if (at("scan/maps/" + n) > 0 && at("floor/maps/" + n) > 0)
        std::printf("ratio map scan/pread floor (%d maps) wall time: %.2f (%.2f ms / %.2f ms, "
                    "aim <= 1.5)\n",
                    largest, at("scan/maps/" + n) / at("floor/maps/" + n), at("scan/maps/" + n),
                    at("floor/maps/" + n));
    if (at("scan/hostile") > 0 && at("floor/hostile") > 0)
        std::printf("ratio hostile pak scan/one read of it wall time: %.2f (%.2f ms / %.2f ms)\n",
                    at("scan/hostile") / at("floor/hostile"), at("scan/hostile"),
                    at("floor/hostile"));
    std::string scanLine, floorLine;
    for (const auto& [maps, tree] : trees) {
        const std::string m = std::to_string(maps);
        char cell[64];
        std::snprintf(cell, sizeof cell, " %d:%.2f", maps, at("scan/maps/" + m));
        scanLine += cell;
        std::snprintf(cell, sizeof cell, " %d:%.2f", maps, at("floor/maps/" + m));
        floorLine += cell;
    }
    std::printf("growth map scan (maps:ms)%s\n", scanLine.c_str());
    std::printf("growth pread floor (maps:ms)%s\n", floorLine.c_str());
    return 0;
}
