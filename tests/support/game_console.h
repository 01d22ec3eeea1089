// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small model of the game meeting a launch's files, written from what the game is known to do
// (its console, its client and its server), not from its code. It runs the files the way the
// Windows game with the Gladiator bot does, so that a test can ask whether every line did what
// it means: every bot joined, every setting took, every bound key can fire, every order arrived.
#include "console_tokenizer.h"
#include "launch.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vexo::testing {

class GameConsole {
public:
    using Command = fuzz::Command;

    // The game directories whose game module loads (the Gladiator bot, the tourney mod), and the
    // maps the game finds.
    std::set<std::string> modules{"gladiator", "tourney"};
    std::set<std::string> maps{"q2dm1", "q2dm2", "q2dm3", "q2dm4",
                               "q2dm5", "q2dm6", "q2dm7", "q2dm8"};
    // Main-loop passes (one a millisecond) from "map" until the player's client sends "begin".
    int beginAfter = 20;

    // The launch's files, given by their full paths below `quake2Dir`.
    void addFiles(const std::vector<FileToWrite>& files, std::string_view quake2Dir);
    // The game started with "+exec vexo.cfg", then `passes` passes of its main loop.
    void start(int passes = 1000);
    // The key the Windows game sends for a key on the keyboard, by the name a bind gives it, and
    // then the main loop long enough for the server to answer.
    void press(std::string_view key);

    // Whether a bind of `key` ever runs: the key is one the game sends, looked up as it is sent.
    static bool canFire(std::string_view key);

    // What happened.
    std::map<std::string, std::string> cvars;
    std::string gameDir = "baseq2";
    std::string module;                 // the game directory whose module was loaded, if any
    std::string mapLoaded;              // the map the server runs
    std::vector<std::string> bots;      // the bots that joined, by name, each in a place
    std::vector<std::string> chat;      // the team chat lines the server ran, in order
    std::vector<std::string> boundKeys; // every key a bind line bound, as written
    std::vector<std::string> printed;   // the console's complaints: every line that failed
    bool frozen = false;                // the client stopped sending: its message overflowed

private:
    void pass();
    void execute(const Command& c);
    void set(const Command& c);
    void exec(const std::string& file);
    void map(const Command& c);
    void bind(const Command& c);
    void serverCommand(const Command& c);
    void join(const std::string& bot);
    void forwardToServer(const Command& c);
    void serverRuns(const Command& c);
    void insert(std::string_view text);

    std::map<std::string, std::string> files_;
    std::map<std::string, std::string> aliases_;
    std::map<int, std::string> binds_;
    std::deque<Command> buffer_;
    std::deque<Command> deferred_;
    int time_ = 0;
    int mapTime_ = 0;
    int places_ = 0; // the server's "maxclients" when the map loaded; 0 for no limit
    int aliasCount_ = 0;
    bool serverRunning_ = false;
    bool begun_ = false;
    bool active_ = false;
    bool unacknowledged_ = false; // a reliable message waits for the server's answer
    std::vector<Command> piled_;  // forwarded meanwhile: it goes as one message
    std::size_t piledBytes_ = 0;
};

} // namespace vexo::testing
