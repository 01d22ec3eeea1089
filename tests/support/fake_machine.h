// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "machine.h"

#include <chrono>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vexo::testing {

// The machine as the tests see it: files that exist, the launches' writes and game starts
// recorded in the order they happen, and failures queued in advance. Nothing touches the disk.
class FakeMachine : public Machine {
public:
    static LaunchFacts everythingThere() {
        LaunchFacts facts;
        facts.programs.native = true;
        facts.baseq2Exists = facts.baseq2Writable = true;
        facts.gladiatorIsFolder = true;
        facts.gladiatorLibraries = {"gamex86.dll", "gamei386.so"};
        return facts;
    }

    // How the existing files' paths are spelled.
    PathStyle style = windowsPaths();
    std::set<std::string> existing;
    bool navigationEverywhere = false; // the bot finds every map's navigation file
    std::set<std::string> missingMaps; // maps the game does not find; it finds every other
    // What every Quake II directory holds: the native program, a baseq2 Vexo may write into, and
    // a Gladiator directory with the bot's library for the Windows game and a native one.
    LaunchFacts launch = everythingThere();
    bool wineOnPath = true;                // every other bare program is on the PATH, in /usr/bin
    std::deque<std::string> writeFailures; // each write fails with the next reason, while any
    std::deque<std::string> startFailures;
    // How long a start takes: the real one watches the game for three seconds.
    std::chrono::milliseconds startTakes{0};
    DirectoryFieldFacts fieldFacts;     // what every typed field holds
    std::vector<FoundInstall> installs; // what the search finds
    std::vector<FoundMap> maps;         // what the map scan finds
    std::vector<std::string> mapNotes;  // and what it skipped

    std::vector<std::vector<FileToWrite>> writes; // every writeFiles call that succeeded
    std::vector<LaunchRequest> starts;            // every start that succeeded
    std::vector<bool> waited;                     // for each start: whether it waited to the end
    std::vector<std::pair<EnteredDirectories, std::string>> remembered;
    std::vector<std::string> events; // "write PATH", "start PROGRAM", in order
    int writeAttempts = 0;           // writes asked for, failed or not
    int directoryLooks = 0;          // directoryFacts calls: each looks at the disk
    // Called before each write or start is logged, so a test can log what happened in between.
    std::function<void(std::vector<std::string>& events)> beforeEvent;

    // The bot's navigation file is found when QUAKE2/GLADIATOR/NAME.aas or .../maps/NAME.aas is
    // among the existing files.
    bool botNavigationFound(const Directories& d, const std::string& mapName) override {
        if (navigationEverywhere)
            return true;
        const std::string dir = d.quake2Dir + d.gladiatorDir + style.separator;
        return existing.count(dir + mapName + ".aas") != 0 ||
               existing.count(dir + "maps" + style.separator + mapName + ".aas") != 0;
    }

    bool mapFound(const Directories&, const std::string& mapName) override {
        return missingMaps.count(mapName) == 0;
    }

    LaunchFacts launchFacts(const Directories&) override { return launch; }

    std::string findOnPath(const std::string& program) override {
        return program == "wine" && !wineOnPath ? "" : "/usr/bin/" + program;
    }

    Failure writeFiles(const std::vector<FileToWrite>& files, const std::string&,
                       std::vector<std::string>&) override {
        ++writeAttempts;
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

    Failure start(const LaunchRequest& request, bool waitForEnd) override {
        std::this_thread::sleep_for(startTakes);
        if (beforeEvent)
            beforeEvent(events);
        if (!startFailures.empty()) {
            std::string reason = startFailures.front();
            startFailures.pop_front();
            events.push_back("start failed");
            return reason;
        }
        starts.push_back(request);
        waited.push_back(waitForEnd);
        events.push_back("start " + request.program);
        return std::nullopt;
    }

    DirectoryFieldFacts directoryFacts(const EnteredDirectories&, const std::string&) override {
        ++directoryLooks;
        return fieldFacts;
    }

    std::vector<FoundMap> findMaps(const Directories&, std::vector<std::string>& notes) override {
        notes = mapNotes;
        return maps;
    }

    std::vector<FoundInstall> findInstalls(const std::string&, std::vector<std::string>&) override {
        return installs;
    }

    Failure remember(const EnteredDirectories& confirmed, const std::string& command) override {
        remembered.emplace_back(confirmed, command);
        return std::nullopt;
    }
};

} // namespace vexo::testing
