// SPDX-License-Identifier: GPL-3.0-or-later
// The launch plan against its floor: the same output texts, already made, appended into reserved
// strings. Prints each benchmark's median over the repetitions and the ratio plan/floor.
#include "launch.h"
#include "match_settings.h"
#include "order_binds.h"
#include "roster.h"
#include "skins.h"
#include "team_lineup.h"
#include "team_orders.h"

#include "median_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using namespace vexo;

const TourneySettings kSettings{"vrek", "127.0.0.1"};

struct Choices {
    int bots = kBots;
    int orders = 9;
    bool tourney = true;
};

// Pages 1 to 5 as the user goes through them: bots ticked in catalogue order, every map in the
// cycle, two skins, the player on team A, orders for the first members (every third one an
// accompany order), all three keys.
WizardState throughThePages(const Choices& c) {
    const PathStyle style = posixPaths();
    WizardState s = initialState("/home/user/quake2/");
    BotTicks ticks{};
    for (int i = 0; i < c.bots; ++i)
        ticks[static_cast<std::size_t>(i)] = true;
    s.launch.bots = ticks;
    s.launch.rosters = dealBots(ticks);
    MatchChoice match;
    match.mapCycle = mapCycleList({true, true, true, true, true, true, true, true});
    s.launch.rules = matchRules(match, MatchKind::Team).value();
    SkinPicker skins;
    skins.select("/home/user/quake2/baseq2/players/male/grunt.pcx", style);
    skins.select("/home/user/quake2/baseq2/players/female/athena.pcx", style);
    TeamMatch team;
    team.skins = {skins.first(), skins.second()};
    team.player = Side::A;
    team.joinOrder = joinOrder(s.launch.rosters, Side::A);
    OrderComposer composer(s.launch.rosters.a);
    for (int m = 1; m <= c.orders; ++m) {
        composer.chooseMember(m);
        if (m % 3 == 0)
            composer.chooseAccompany(1);
        else
            composer.chooseItem(m % 2 == 0 ? OrderKind::Camp : OrderKind::Defend, m);
    }
    team.orders = launchOrders(composer, {"o", "h", "j"}, c.tourney).value();
    s.launch.team = team;
    return s;
}

LaunchPlan planFor(const Choices& c) {
    return assembleLaunch(throughThePages(c), kSettings, posixPaths()).value();
}

// The launch plan from the state the pages left: what page 1's "&Next" builds at the end.
void plan(benchmark::State& st, Choices c) {
    const WizardState s = throughThePages(c);
    std::size_t bytes = 0;
    for (auto _ : st) {
        auto p = assembleLaunch(s, kSettings, posixPaths());
        benchmark::DoNotOptimize(p);
        bytes += p->files.back().text.size();
    }
    benchmark::DoNotOptimize(bytes);
}

// The whole way from the choices: the pages' work and then the plan.
void pages(benchmark::State& st, Choices c) {
    for (auto _ : st) {
        auto p = planFor(c);
        benchmark::DoNotOptimize(p);
    }
}

std::string copied(const std::string& text) {
    std::string s;
    s.reserve(text.size());
    s.append(text);
    return s;
}

// Nothing but the output: every text of the plan, already made, appended into a reserved string.
void floorOf(benchmark::State& st, Choices c) {
    const LaunchPlan made = planFor(c);
    for (auto _ : st) {
        LaunchPlan p;
        p.files.reserve(made.files.size());
        for (const auto& f : made.files)
            p.files.push_back({copied(f.path), copied(f.text)});
        p.message = copied(made.message);
        p.tourney = made.tourney;
        benchmark::DoNotOptimize(p);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Choices largest{kBots, 9, true};
    const Choices largestSingleFile{kBots, 9, false};
    benchmark::RegisterBenchmark("plan/largest", plan, largest);
    benchmark::RegisterBenchmark("floor/largest", floorOf, largest);
    benchmark::RegisterBenchmark("plan/largest_single_file", plan, largestSingleFile);
    benchmark::RegisterBenchmark("floor/largest_single_file", floorOf, largestSingleFile);
    benchmark::RegisterBenchmark("pages_and_plan/largest", pages, largest);
    for (int n = 0; n <= kBots; ++n)
        benchmark::RegisterBenchmark(("plan/bots/" + std::to_string(n)).c_str(), plan,
                                     Choices{n, 0, true});
    for (int n = 0; n <= 9; ++n)
        benchmark::RegisterBenchmark(("plan/orders/" + std::to_string(n)).c_str(), plan,
                                     Choices{kBots, n, true});

    benchmark::Initialize(&argc, argv);
    // CPU time: the machine may be busy with other work while this runs.
    bench::MedianReporter reporter(bench::MedianReporter::Clock::Cpu, benchmark::kNanosecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& m = reporter.medians;
    const auto at = [&](const std::string& name) {
        const auto it = m.find(name);
        return it == m.end() ? 0.0 : it->second;
    };
    const auto ratio = [&](const char* what, const char* core, const char* floor) {
        if (at(core) > 0 && at(floor) > 0)
            std::printf("ratio %s: %.2f (%.0f ns / %.0f ns)\n", what, at(core) / at(floor),
                        at(core), at(floor));
    };
    ratio("core/floor", "plan/largest", "floor/largest");
    ratio("core/floor single-file", "plan/largest_single_file", "floor/largest_single_file");
    if (at("pages_and_plan/largest") > 0 && at("floor/largest") > 0)
        std::printf("pages and plan/floor: %.2f (%.0f ns)\n",
                    at("pages_and_plan/largest") / at("floor/largest"),
                    at("pages_and_plan/largest"));
    for (const char* family : {"plan/bots/", "plan/orders/"}) {
        std::string line;
        for (int n = 0; n <= kBots; ++n)
            if (const double ns = at(family + std::to_string(n)); ns > 0)
                line.append(" ")
                    .append(std::to_string(n))
                    .append(":")
                    .append(std::to_string(std::lround(ns)));
        if (!line.empty())
            std::printf("growth %s (n:ns)%s\n", family, line.c_str());
    }
    return 0;
}
