// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "machine.h"

namespace vexo::app {

// A machine that has every map, on which the bots find every map, and nothing is written, started
// or kept: for photographing the windows.
class NoMachine : public Machine {
public:
    bool botNavigationFound(const Directories&, const std::string&) override { return true; }
    bool mapFound(const Directories&, const std::string&) override { return true; }
    LaunchFacts launchFacts(const Directories&) override {
        LaunchFacts facts;
        facts.programs.native = true;
        facts.baseq2Exists = facts.baseq2Writable = true;
        facts.gladiatorIsFolder = true;
        facts.gladiatorLibraries = {"gamex86.dll", "gamei386.so"};
        return facts;
    }
    std::string findOnPath(const std::string&) override { return {}; }
    Failure writeFiles(const std::vector<FileToWrite>&, const std::string&,
                       std::vector<std::string>&) override {
        return {};
    }
    Failure start(const LaunchRequest&, bool) override { return {}; }
    DirectoryFieldFacts directoryFacts(const EnteredDirectories&, const std::string&) override {
        return {};
    }
    std::vector<FoundMap> findMaps(const Directories&, std::vector<std::string>&) override {
        return {};
    }
    std::vector<FoundInstall> findInstalls(const std::string&, std::vector<std::string>&) override {
        return {};
    }
    Failure remember(const EnteredDirectories&, const std::string&) override { return {}; }
};

} // namespace vexo::app
