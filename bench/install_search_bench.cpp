// SPDX-License-Identifier: GPL-3.0-or-later
// The search for Quake II installs on a home folder with thousands of files, against a floor
// that only tests the pak of each install it already knows. Prints the median of each and the
// ratio; the aim is a search well under a second, whatever the home holds.
#include "install_finder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace vexo;

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

struct Home {
    fs::path root;
    SearchPlaces places;
    std::vector<fs::path> paks; // what the floor tests
};

// Documents with 3000 files, a Steam library with the game and twenty others, a Wine prefix
// with Windows' folders and a wide Program Files, the packaged game folder.
Home makeHome() {
    Home h;
    char pattern[] = "/tmp/vexo-install-bench-XXXXXX";
    h.root = fs::path(::mkdtemp(pattern));
    const fs::path home = h.root / "home";
    for (int i = 0; i < 3000; ++i)
        touch(home / "Documents" / ("folder " + std::to_string(i / 100)) /
              ("file " + std::to_string(i)));
    const fs::path steam = home / ".local/share/Steam";
    for (int i = 0; i < 20; ++i)
        touch(steam / "steamapps/common" / ("Game " + std::to_string(i)) / "data.pak");
    const fs::path steamGame = steam / "steamapps/common/Quake 2";
    const fs::path driveC = home / ".wine/drive_c";
    for (int i = 0; i < 500; ++i)
        fs::create_directories(driveC / "windows/system32" / std::to_string(i));
    for (int i = 0; i < 60; ++i)
        touch(driveC / "Program Files" / ("App " + std::to_string(i)) / "bin/app.exe");
    const fs::path wineGame = driveC / "Program Files (x86)/Quake II";
    for (const auto& game : {steamGame, wineGame}) {
        touch(game / "baseq2/pak0.pak");
        touch(game / "quake2.exe");
        touch(game / "gladiator/gamex86.dll");
        h.paks.push_back(game / "baseq2/pak0.pak");
    }
    h.places.home = home.string();
    h.places.systemFolders = {(h.root / "usr/share/games/quake2").string()};
    return h;
}

const Home& home() {
    static const Home h = makeHome();
    return h;
}

void search(benchmark::State& st) {
    for (auto _ : st) {
        auto found = findInstalls(home().places, true);
        if (found.size() != 2)
            st.SkipWithError("the search did not find the two installs");
        benchmark::DoNotOptimize(found);
    }
}

void floorOf(benchmark::State& st) {
    for (auto _ : st) {
        int there = 0;
        for (const auto& pak : home().paks)
            there += fs::is_regular_file(pak) ? 1 : 0;
        benchmark::DoNotOptimize(there);
    }
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // Wall time: the search waits on the file system, not on the processor.
            if (r.aggregate_name == "median" || runs.size() == 1)
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("installs/search", search)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("installs/floor", floorOf)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double s = reporter.medians["installs/search"], f = reporter.medians["installs/floor"];
    if (s > 0 && f > 0)
        std::printf(
            "ratio installs search/floor: %.0f (%.0f us / %.1f us, aim: search < 250000 us)\n",
            s / f, s, f);
    std::error_code ec;
    fs::remove_all(home().root, ec);
    benchmark::Shutdown();
    return 0;
}
