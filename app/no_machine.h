#pragma once
#include "machine.h"

namespace vexo::app {

// A machine on which every file exists and nothing is written or started: for photographing the
// windows.
class NoMachine : public Machine {
public:
    bool exists(const std::string&) override { return true; }
    Failure writeFiles(const std::vector<FileToWrite>&) override { return {}; }
    Failure start(const LaunchRequest&) override { return {}; }
};

} // namespace vexo::app
