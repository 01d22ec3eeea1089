// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace vexo::testing {
namespace {

// Cvars that exist only once a game module is loaded, and that the files set without "set".
constexpr std::string_view kModuleCvars[] = {
    "sv_maplist",    "flood_msgs",   "pack_shells", "pack_bullets", "pack_cells",
    "pack_grenades", "pack_rockets", "pack_slugs",  "pack_health",
};

// The server runs at most seven string commands of one packet; a client's reliable message
// holds at most 1400 bytes; a server frame comes every 100 passes of the main loop.
constexpr std::size_t kCommandsPerPacket = 7;
constexpr std::size_t kMessageBytes = 1400;
constexpr int kServerFrame = 100;
constexpr int kAliasLoop = 16;

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The names "bind" takes besides single characters, in any letter case.
const std::vector<std::string>& keyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n{
            "tab",          "enter",      "escape",        "space",    "backspace",    "uparrow",
            "downarrow",    "leftarrow",  "rightarrow",    "alt",      "ctrl",         "shift",
            "ins",          "del",        "pgdn",          "pgup",     "home",         "end",
            "mouse1",       "mouse2",     "mouse3",        "kp_home",  "kp_uparrow",   "kp_pgup",
            "kp_leftarrow", "kp_5",       "kp_rightarrow", "kp_end",   "kp_downarrow", "kp_pgdn",
            "kp_enter",     "kp_ins",     "kp_del",        "kp_slash", "kp_minus",     "kp_plus",
            "mwheelup",     "mwheeldown", "pause",         "semicolon"};
        for (int i = 1; i <= 12; ++i)
            n.push_back("f" + std::to_string(i));
        for (int i = 1; i <= 4; ++i)
            n.push_back("joy" + std::to_string(i));
        for (int i = 1; i <= 32; ++i)
            n.push_back("aux" + std::to_string(i));
        return n;
    }();
    return names;
}

// The key number "bind" gives a name: one character stands for itself, letter case and all;
// a named key has its own number; -1 for a name the game does not know.
int keyNumber(std::string_view name) {
    if (name.size() == 1)
        return static_cast<unsigned char>(name[0]);
    if (lowered(name) == "semicolon")
        return ';';
    const auto& names = keyNames();
    const auto it = std::find(names.begin(), names.end(), lowered(name));
    return it == names.end() ? -1 : 256 + static_cast<int>(it - names.begin());
}

// The Windows game sends, for printable keys, lower-case letters, digits and a few unshifted
// symbols, whatever Shift does; of the named keys, all but AUX1-AUX4.
bool gameSends(int key) {
    if (key < 0)
        return false;
    if (key < 256)
        return std::string_view("abcdefghijklmnopqrstuvwxyz0123456789'*,-./=[\\];`")
                   .find(static_cast<char>(key)) != std::string_view::npos;
    const std::string& name = keyNames()[static_cast<std::size_t>(key - 256)];
    return name != "aux1" && name != "aux2" && name != "aux3" && name != "aux4";
}

// The console and the menu keys do what they do, whatever is bound to them.
bool hardWired(int key) {
    return key == '`' || key == '~' || key == keyNumber("escape");
}

std::string joined(const GameConsole::Command& c, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < c.size(); ++i)
        s += (i > from ? " " : "") + c[i];
    return s;
}

std::string shown(const GameConsole::Command& c) {
    return "\"" + joined(c, 0) + "\"";
}

} // namespace

void GameConsole::addFiles(const std::vector<FileToWrite>& files, std::string_view quake2Dir) {
    for (const auto& f : files) {
        std::string path = f.path.substr(quake2Dir.size());
        std::replace(path.begin(), path.end(), '\\', '/');
        files_[path] = f.text;
    }
}

void GameConsole::start(int passes) {
    buffer_.push_back({"exec", "vexo.cfg"});
    for (int i = 0; i < passes; ++i)
        pass();
}

void GameConsole::press(std::string_view key) {
    // A letter key sends its lower-case letter, with Shift or without.
    const int sent = key.size() == 1 ? keyNumber(lowered(key)) : keyNumber(key);
    if (gameSends(sent) && !hardWired(sent))
        if (const auto bound = binds_.find(sent); bound != binds_.end()) {
            const auto commands = fuzz::consoleCommands(bound->second);
            buffer_.insert(buffer_.end(), commands.begin(), commands.end());
        }
    for (int i = 0; i < 2 * kServerFrame; ++i)
        pass();
}

bool GameConsole::canFire(std::string_view key) {
    const int number = keyNumber(key);
    return gameSends(number) && !hardWired(number);
}

// One pass of the main loop: the console runs its commands up to a "wait"; the client sends what
// it forwarded once the server has answered the last message; the server answers at its frames.
void GameConsole::pass() {
    ++time_;
    aliasCount_ = 0;
    while (!buffer_.empty()) {
        const Command c = std::move(buffer_.front());
        buffer_.pop_front();
        if (c[0] == "wait")
            break;
        execute(c);
    }
    if (active_ && !unacknowledged_ && !piled_.empty() && !frozen) {
        for (std::size_t i = 0; i < piled_.size() && i < kCommandsPerPacket; ++i)
            serverRuns(piled_[i]);
        piled_.clear();
        piledBytes_ = 0;
        unacknowledged_ = true;
    }
    // The rest of the script after "map" waits until the player's client has sent "begin"; the
    // client is in the game from the next server frame on.
    if (serverRunning_ && !begun_ && time_ >= mapTime_ + beginAfter) {
        begun_ = true;
        buffer_.insert(buffer_.begin(), deferred_.begin(), deferred_.end());
        deferred_.clear();
    }
    if (serverRunning_ && time_ % kServerFrame == 0) {
        unacknowledged_ = false;
        active_ = begun_;
    }
}

void GameConsole::execute(const Command& c) {
    const std::string& name = c[0];
    if (name == "set")
        set(c);
    else if (name == "exec" && c.size() >= 2)
        exec(c[1]);
    else if (name == "map")
        map(c);
    else if (name == "bind")
        bind(c);
    else if (name == "alias" && c.size() >= 3)
        aliases_[c[1]] = joined(c, 2);
    else if (name == "sv")
        serverCommand(c);
    else if (name == "setmaster") {
        // a dedicated server's master: nothing on a player's game
    } else if (const auto alias = aliases_.find(name); alias != aliases_.end()) {
        if (++aliasCount_ == kAliasLoop)
            printed.push_back("ALIAS_LOOP_COUNT");
        else
            insert(alias->second);
    } else if (const auto cvar = cvars.find(name); cvar != cvars.end()) {
        if (c.size() >= 2)
            cvar->second = c[1];
    } else {
        forwardToServer(c);
    }
}

// "set NAME VALUE", optionally followed by the flag u or s: one word of value, no more.
void GameConsole::set(const Command& c) {
    if (c.size() != 3 && c.size() != 4) {
        printed.push_back("usage: set <variable> <value> [u / s]: " + shown(c));
        return;
    }
    if (c.size() == 4 && c[3] != "u" && c[3] != "s") {
        printed.push_back("flags can only be 'u' or 's': " + shown(c));
        return;
    }
    if (c[1] == "game" && !serverRunning_) {
        const std::string& dir = c[2];
        for (std::string_view path : {"..", "/", "\\", ":"})
            if (dir.find(path) != std::string::npos) {
                printed.push_back("Gamedir should be a single filename, not a path: " + dir);
                return;
            }
        gameDir = dir.empty() ? "baseq2" : dir;
    }
    cvars[c[1]] = c[2];
}

// A script is looked for in the game directory, then in baseq2; it runs before what follows.
void GameConsole::exec(const std::string& file) {
    auto found = files_.find(gameDir + "/" + file);
    if (found == files_.end())
        found = files_.find("baseq2/" + file);
    if (found == files_.end()) {
        printed.push_back("couldn't exec " + file);
        return;
    }
    if (found->second.size() >= 8192) {
        printed.push_back("Cbuf_AddText: overflow");
        return;
    }
    insert(found->second);
}

void GameConsole::map(const Command& c) {
    if (c.size() < 2) {
        printed.push_back("usage: map <name>");
        return;
    }
    const std::string& name = c[1];
    const auto endsWith = [&](std::string_view end) { return name.ends_with(end); };
    if (name.find('+') != std::string::npos || name.starts_with('*') || endsWith(".cin") ||
        endsWith(".dm2") || endsWith(".pcx")) {
        printed.push_back("not a map to load: " + name);
        return;
    }
    if (name.size() > 54) {
        printed.push_back("Com_sprintf: overflow");
        return;
    }
    if (maps.count(name) == 0) {
        printed.push_back("Can't find maps/" + name + ".bsp");
        return;
    }
    // The server loads it; the player's client copies "NAME.bsp" with its end into 32 bytes.
    if (name.size() + 5 > 32)
        printed.push_back("the client's copy of " + name + ".bsp overran its 32 bytes");
    const auto maxclients = cvars.find("maxclients");
    places_ = maxclients == cvars.end() ? 0 : std::atoi(maxclients->second.c_str());
    serverRunning_ = true;
    mapLoaded = name;
    module = modules.count(gameDir) != 0 ? gameDir : "";
    if (!module.empty())
        for (std::string_view cvar : kModuleCvars)
            cvars.try_emplace(std::string(cvar), ""); // a value set before is kept
    deferred_ = std::move(buffer_);
    buffer_.clear();
    mapTime_ = time_;
}

void GameConsole::bind(const Command& c) {
    if (c.size() < 2)
        return;
    const int key = keyNumber(c[1]);
    if (key < 0) {
        printed.push_back("\"" + c[1] + "\" isn't a valid key");
        return;
    }
    if (c.size() == 2)
        return;
    binds_[key] = joined(c, 2);
    boundKeys.push_back(c[1]);
}

// "sv ...": a command of the server itself, which hands it to the game module.
void GameConsole::serverCommand(const Command& c) {
    if (!serverRunning_ || module.empty() || c.size() < 3 || c[1] != "addbot") {
        printed.push_back("Unknown server command " + shown(c));
        return;
    }
    join(c[2]);
}

// A bot takes one of the server's places, as the player does.
void GameConsole::join(const std::string& bot) {
    if (places_ > 0 && bots.size() + 1 >= static_cast<std::size_t>(places_)) {
        printed.push_back("Server is full: no place for " + bot);
        return;
    }
    bots.push_back(bot);
}

// Any other command is the client's: it goes to the server in the client's next message, or is
// lost while the client is not in the game.
void GameConsole::forwardToServer(const Command& c) {
    if (!active_) {
        printed.push_back("Unknown command " + shown(c));
        return;
    }
    if (frozen)
        return;
    std::size_t bytes = 2;
    for (const auto& token : c)
        bytes += token.size() + 3;
    if (piledBytes_ + bytes > kMessageBytes) {
        frozen = true;
        printed.push_back("the client's message overflowed at " + shown(c));
        return;
    }
    piledBytes_ += bytes;
    piled_.push_back(c);
}

void GameConsole::serverRuns(const Command& c) {
    if (c[0] == "addbot" && !module.empty() && c.size() >= 2)
        join(c[1]);
    else if (c[0] == "say_team")
        chat.push_back(joined(c, 1));
}

void GameConsole::insert(std::string_view text) {
    const auto commands = fuzz::consoleCommands(text);
    buffer_.insert(buffer_.begin(), commands.begin(), commands.end());
}

} // namespace vexo::testing
