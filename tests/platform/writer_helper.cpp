// SPDX-License-Identifier: GPL-3.0-or-later
// A launch in a process of its own, for the tests that kill a launch or run several at once.
//   platform_writer_helper --state DIR [options] PATH TEXT [PATH TEXT]...
//     --stop-before-step N  stops itself (SIGSTOP) before the launch's Nth system call (from 0),
//                           so that a test can kill it exactly there; on Windows, before the Nth
//                           change on disk, it makes the file DIR.stopped and waits to be killed
//     --step-delay-us U     sleeps before every system call, so that a kill at a random moment
//                           falls between any two of them
//     --repeat N --tag TAG  N launches, each text followed by "TAG:i\n", i counting them
//     --lock-wait-ms M      how long a launch waits for another one
// Exit status 0 when every launch succeeded, else 1 with the message on standard error.
#include "file_writer.h"
#include "program_arguments.h"

#ifdef _WIN32
#include "file_steps.h"
#include "system_text.h"

#include <fstream>
#include <windows.h>
#else
#include "hooked_file_steps.h"
#endif

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args = vexo::programArguments(argc, argv);
    long stopBefore = -1;
    long delayMicroseconds = 0;
    int repeat = 1;
    std::string tag;
    vexo::FileWriterSetup setup;
    std::size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        if (i + 1 == args.size())
            return 2;
        const std::string& value = args[++i];
        if (args[i - 1] == "--state")
            setup.stateDirectory = value;
        else if (args[i - 1] == "--stop-before-step")
            stopBefore = std::stol(value);
        else if (args[i - 1] == "--step-delay-us")
            delayMicroseconds = std::stol(value);
        else if (args[i - 1] == "--repeat")
            repeat = std::stoi(value);
        else if (args[i - 1] == "--tag")
            tag = value;
        else if (args[i - 1] == "--lock-wait-ms")
            setup.lockWait = std::chrono::milliseconds(std::stol(value));
        else
            return 2;
    }
    std::vector<vexo::FileToWrite> files;
    for (; i + 1 < args.size(); i += 2)
        files.push_back({args[i], args[i + 1], args[i].ends_with("vexobat.cfg")});

    long step = 0;
    const auto before = [&] {
        if (delayMicroseconds > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds));
    };
#ifdef _WIN32
    const vexo::FileSteps steps{[&](std::string_view, const std::string&) -> unsigned long {
        if (step++ == stopBefore) {
            std::ofstream(vexo::stdPath(setup.stateDirectory + ".stopped")) << "stopped\n";
            Sleep(INFINITE);
        }
        before();
        return 0;
    }};
#else
    const vexo::FileSteps steps = vexo::hookedFileSteps([&](const vexo::StepCall&) {
        if (step++ == stopBefore)
            std::raise(SIGSTOP);
        before();
        return 0;
    });
#endif
    setup.steps = &steps;
    for (int n = 0; n < repeat; ++n) {
        std::vector<vexo::FileToWrite> launch = files;
        if (!tag.empty())
            for (auto& f : launch)
                f.text += tag + ":" + std::to_string(n) + "\n";
        if (const auto failure = vexo::writeFilesAtomically(launch, setup)) {
            std::fprintf(stderr, "%s\n", failure->c_str());
            return 1;
        }
    }
    return 0;
}
