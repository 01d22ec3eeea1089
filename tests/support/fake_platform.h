/*
 * Stands in for the platform in tests: `exists` answers from the `existing` set, writes and starts
 * are recorded, and a preset refusal makes either call fail without recording anything.
 */
#pragma once
#include "platform.h"

#include <set>
#include <string>
#include <vector>

namespace vexo::testing {

// Records what the wizard would do to the machine instead of doing it.
class FakePlatform : public Platform {
public:
    std::set<std::string> existing;
    std::vector<FileToWrite> written;
    std::vector<LaunchRequest> started;
    Refusal writeFailure;
    Refusal startFailure;
    int writeCalls = 0;

    bool exists(const std::string& path) override { return existing.count(path) != 0; }
    Refusal writeFiles(const std::vector<FileToWrite>& files) override {
        ++writeCalls;
        // A set writeFailure refuses every call, though writeCalls still counts it.
        if (writeFailure)
            return writeFailure;
        // Each accepted call replaces what the previous one wrote.
        written = files;
        return std::nullopt;
    }
    Refusal start(const LaunchRequest& request) override {
        if (startFailure)
            return startFailure;
        started.push_back(request);
        return std::nullopt;
    }
};

} // namespace vexo::testing
