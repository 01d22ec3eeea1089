// SPDX-License-Identifier: GPL-3.0-or-later
// Runs two programs side by side, alternating, and compares their wall time and peak memory
// (resident set, from the kernel's accounting of each child) by the medians of the runs.
//   process_bench [--runs N] [--label TEXT] [--aim X] [--memory-aim X]
//                 -- PROGRAM ARGS... --vs FLOOR ARGS...
// --aim is the wall time's aim, --memory-aim the peak memory's.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample {
    double wallMs;
    double peakMiB;
};

Sample runOnce(const std::vector<char*>& argv) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) {
        std::perror("process_bench");
        std::exit(2);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "process_bench: %s failed (status %d)\n", argv[0], status);
        std::exit(2);
    }
    return {std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const auto n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// An aim of 0 is none: the figure is there for reading the others.
void printRatio(const std::string& label, const char* what, double ratio, double aim) {
    std::printf("ratio %s %s: %.2f", label.c_str(), what, ratio);
    if (aim > 0)
        std::printf(" (aim <= %.1f)", aim);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 21;
    std::string label = "program/floor";
    double wallAim = 0;
    double memoryAim = 0;
    std::vector<char*> program;
    std::vector<char*> floor;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--label") == 0 && i + 1 < argc)
            label = argv[++i];
        else if (std::strcmp(argv[i], "--aim") == 0 && i + 1 < argc)
            wallAim = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--memory-aim") == 0 && i + 1 < argc)
            memoryAim = std::atof(argv[++i]);
    }
    auto* target = &program;
    for (++i; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vs") == 0)
            target = &floor;
        else
            target->push_back(argv[i]);
    }
    if (program.empty() || floor.empty() || runs < 1) {
        std::fprintf(stderr,
                     "usage: process_bench [--runs N] [--label TEXT] [--aim X] [--memory-aim X] "
                     "-- PROGRAM ARGS... --vs FLOOR ARGS...\n");
        return 2;
    }
    program.push_back(nullptr);
    floor.push_back(nullptr);

    // One unmeasured run each brings both into the page cache.
    runOnce(program);
    runOnce(floor);
    std::vector<double> wall[2];
    std::vector<double> peak[2];
    for (int r = 0; r < runs; ++r) {
        // Alternating which goes first evens out drifts of the machine.
        for (int k = 0; k < 2; ++k) {
            const int which = (r + k) % 2;
            const Sample s = runOnce(which == 0 ? program : floor);
            wall[which].push_back(s.wallMs);
            peak[which].push_back(s.peakMiB);
        }
    }
    const double w0 = median(wall[0]), w1 = median(wall[1]);
    const double p0 = median(peak[0]), p1 = median(peak[1]);
    std::printf("%s: program %.2f ms %.1f MiB, floor %.2f ms %.1f MiB (medians of %d runs)\n",
                label.c_str(), w0, p0, w1, p1, runs);
    printRatio(label, "wall time", w0 / w1, wallAim);
    printRatio(label, "peak memory", p0 / p1, memoryAim);
    return 0;
}
