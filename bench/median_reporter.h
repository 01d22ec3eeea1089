// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Console output as usual, and each benchmark's median kept for the summary a runner prints.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace vexo::bench {

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // CPU time where the machine may be busy with other work; wall time where the time spent
    // waiting for the disk is what is measured.
    enum class Clock { Cpu, Wall };

    MedianReporter(Clock clock, benchmark::TimeUnit unit)
        // Colours only on a terminal: the summary lines are read back by scripts/bench.
        : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular), clock_(clock),
          unit_(unit) {}

    std::map<std::string, double> medians; // in the reporter's unit

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] =
                    (clock_ == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime()) *
                    benchmark::GetTimeUnitMultiplier(unit_) /
                    benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // The median of one benchmark, or 0 when it did not run.
    double at(const std::string& name) const {
        const auto it = medians.find(name);
        return it == medians.end() ? 0.0 : it->second;
    }

private:
    Clock clock_;
    benchmark::TimeUnit unit_;
};

} // namespace vexo::bench
