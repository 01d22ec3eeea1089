// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "catalogue.h"
#include "launch.h"
#include "match_settings.h"
#include "path_style.h"
#include "team_lineup.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo::fuzz {

// What the user chose, in the terms the game should receive it: the plan's files must say
// exactly this to the game's console.
struct Meaning {
    PathStyle style = posixPaths();
    std::string quake2Dir;
    std::string gladiatorDir;
    std::string tourneyDir;
    std::string mapName;
    std::string timeLimit;
    std::string fragLimit;
    std::string dmflags;
    std::string mapCycle;
    bool team = false;
    bool tourney = false;
    bool playerOnA = true;
    std::string skinA;
    std::string skinB;
    Roster teamA; // the roster page's team A when "&Next" was pressed

    struct BotMeant {
        const Bot* bot;
        std::string skin;
        bool operator<(const BotMeant& o) const { return bot->index < o.bot->index; }
    };
    // In catalogue order; a free-for-all adds them in this order, a team match in its own.
    std::vector<BotMeant> bots;
    // What each finished order says in the team chat, in order.
    std::vector<std::string> chats;
    std::string ordersKey;
    std::string helpKey;
    std::string accompanyKey;
    std::string password;
    std::string master;
};

// The value of the DMFlags line, added up from the table independently of the pages.
std::string dmflagsMeant(const DmflagTicks& ticks, bool team);
std::string mapCycleMeant(const CycleTicks& ticks);

// An order line as composed on the orders page ("Quad Bitch accompany Adrenaline Hunk.") in the
// words the team chat uses ("bitch accompany hunk").
std::string chatOf(std::string_view orderLine);
// Every finished order of an order text, in chat words.
std::vector<std::string> chatsOf(std::string_view finishedOrders);

// A key as the game receives it: the Windows game sends a letter key as its lower-case letter.
std::string keyReceived(std::string_view key);

// Where the files go, in the order they are written: vexo.cfg, then the tourney files.
std::vector<std::string> pathsMeant(const Meaning& meant);

// Empty when every file is LF-only, every line is one command (the wait line three), the
// commands are exactly those meant, and the game takes each as meant (a limit is a number, "set
// game" one folder name, the map one it loads, every bound key one it sends); else what is
// wrong, with the file and line.
std::string checkFiles(const std::vector<FileToWrite>& files, const Meaning& meant);

// Prints the problem and the files, then aborts, so that the fuzzer keeps the input.
[[noreturn]] void fail(const std::string& problem, const std::vector<FileToWrite>& files = {});

} // namespace vexo::fuzz
