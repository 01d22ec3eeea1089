#pragma once
#include "machine.h"

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vexo::testing {

// The machine as the window tests see it: files that exist, the launches' writes and game starts
// recorded in the order they happen, and failures queued in advance. Nothing touches the disk.
class FakeMachine : public Machine {
public:
    std::set<std::string> existing;
    std::deque<std::string> writeFailures; // each write fails with the next reason, while any
    std::deque<std::string> startFailures;

    std::vector<std::vector<FileToWrite>> writes; // every writeFiles call that succeeded
    std::vector<LaunchRequest> starts;            // every start that succeeded
    std::vector<std::string> events;              // "write PATH", "start PROGRAM", in order
    // Called before each write or start is logged, so a test can log what happened in between.
    std::function<void(std::vector<std::string>& events)> beforeEvent;

    bool exists(const std::string& path) override { return existing.count(path) != 0; }

    Failure writeFiles(const std::vector<FileToWrite>& files) override {
        if (beforeEvent)
            beforeEvent(events);
        if (!writeFailures.empty()) {
            std::string reason = writeFailures.front();
            writeFailures.pop_front();
            events.push_back("write failed");
            return reason;
        }
        writes.push_back(files);
        for (const auto& f : files)
            events.push_back("write " + f.path);
        return std::nullopt;
    }

    Failure start(const LaunchRequest& request) override {
        if (beforeEvent)
            beforeEvent(events);
        if (!startFailures.empty()) {
            std::string reason = startFailures.front();
            startFailures.pop_front();
            events.push_back("start failed");
            return reason;
        }
        starts.push_back(request);
        events.push_back("start " + request.program);
        return std::nullopt;
    }
};

} // namespace vexo::testing
