// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan_properties.h"

#include "console_tokenizer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <utility>

namespace vexo::fuzz {
namespace {

// The game's console: a line of 1024 bytes or more overflows its buffer, a token of 128
// characters or more is emptied, a script of 8192 bytes or more is dropped.
constexpr std::size_t kMaxLineBytes = 1023;
constexpr std::size_t kMaxTokenChars = 127;
constexpr std::size_t kMaxScriptBytes = 8191;

// Each pair holds an item as written in an order line and the word the team chat uses for it.
// chatOf matches the text after "defend the " or "camp near the " against the first word exactly,
// so case and spacing must agree.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kItemWords{{
    {"Shotgun", "shotgun"},
    {"Super Shotgun", "super shotgun"},
    {"Machinegun", "machinegun"},
    {"Chaingun", "chaingun"},
    {"Grenade Launcher", "gl"},
    {"Rocket Launcher", "rl"},
    {"Hyperblaster", "hyperblaster"},
    {"Railgun", "railgun"},
    {"BFG10K", "bfg"},
    {"Ammo Pack", "pack"},
    {"Quad Damage", "quad"},
    {"Invulnerability", "invulnerability"},
}};

// Renders a command for problem messages with each token in angle brackets, so empty tokens and
// tokens holding blanks stay visible: {"set","skin",""} gives "[<set> <skin> <>]". compare matches
// commands by these strings.
std::string show(const Command& c) {
    std::string s = "[";
    for (const auto& t : c)
        s += (s.size() > 1 ? " " : "") + std::string("<") + t + ">";
    return s + "]";
}

// A command with a value that must reach the game as one word; an empty value is no word.
Command withWord(Command c, const std::string& word) {
    if (!word.empty())
        c.push_back(word);
    return c;
}

// A command with a value that may hold blanks: it splits into words, but stays in its command.
Command withValue(Command c, const std::string& value) {
    // The value is split with the same console tokenizer that reads the file, so a limit typed as
    // "10 20" is expected as two separate tokens after "timelimit".
    for (auto& t : consoleTokens(value))
        c.push_back(std::move(t));
    return c;
}

// One key press runs the whole chain in one frame, and the game takes at most seven team chat
// lines of it: with more orders, the seventh and the last rebind the key.
std::vector<Command> bindCommands(const Meaning& m) {
    // With nine orders: bind key "say_team c0 ; mess0", mess0 to mess4 say c1 to c5 and call the
    // next alias, mess5 says c6 and rebinds the key to mess6, mess6 says c7 and calls mess7, and
    // mess7 says c8 and rebinds the key to mess8. With three orders the chain is bind, mess0,
    // mess1, and the last has no link.
    std::vector<Command> out;
    const std::size_t n = m.chats.size();
    const bool twoPresses = n > 7;
    for (std::size_t j = 0; j < n; ++j) {
        std::string chain = "say_team " + m.chats[j];
        // The seventh order ends the first press by rebinding the key to mess6, the alias that
        // holds the eighth order.
        if (twoPresses && j == 6)
            chain += " ; bind " + m.ordersKey + " mess6";
        else if (twoPresses && j + 1 == n)
            chain += " ; bind " + m.ordersKey + " mess8";
        else if (j + 1 < n)
            chain += " ; mess" + std::to_string(j);
        // Order 0 sits in the key's bind itself; order j above 0 lives in alias mess(j-1), which
        // the previous chain calls.
        if (j == 0)
            out.push_back({"bind", m.ordersKey, chain});
        else
            out.push_back({"alias", "mess" + std::to_string(j - 1), chain});
    }
    // mess8 repeats the first order and goes on to mess0, so with nine orders the presses run
    // orders 1-7, 8-9, 1-7, and so on.
    if (twoPresses)
        out.push_back({"alias", "mess8", "say_team " + m.chats[0] + " ; mess0"});
    // An empty help or accompany key means that key gets no bind.
    if (!m.helpKey.empty())
        out.push_back({"bind", m.helpKey, "teamhelp"});
    if (!m.accompanyKey.empty())
        out.push_back({"bind", m.accompanyKey, "teamaccompany"});
    return out;
}

// The team chat chain inside a bind or alias runs as commands of its own when the key is pressed.
std::string checkChains(const std::vector<Command>& binds) {
    for (const auto& c : binds) {
        // Only three-token commands whose text starts with "say_team " are chains; the teamhelp
        // and teamaccompany binds are skipped.
        if (c.size() != 3 || c[2].rfind("say_team ", 0) != 0)
            continue;
        // The chain text is re-split as the console would split it when the key fires. It must
        // give one say_team command, plus, when there is a " ; " link, a second command whose
        // tokens equal those after the last link. A chat whose text makes the console cut it
        // elsewhere shows up here as a wrong count or tail.
        const auto inner = consoleCommands(c[2]);
        const auto link = c[2].rfind(" ; ");
        const std::size_t want = link == std::string::npos ? 1 : 2;
        if (inner.size() != want || inner[0].front() != "say_team" ||
            (want == 2 && inner[1] != consoleTokens(c[2].substr(link + 3))))
            return "the chain " + show(c) + " runs as " + std::to_string(inner.size()) +
                   " commands";
    }
    return {};
}

// Every bot is added by the server itself: "sv addbot ...". Sent from the player's client, the
// line is lost before the player is in the game, and the server runs seven of a packet.
Command botCommand(const Meaning::BotMeant& b) {
    // Each catalogue string and the skin form one expected token, so a value that the file splits
    // into more tokens fails the compare.
    return {"sv",
            "addbot",
            std::string(b.bot->displayName),
            b.skin,
            std::string(b.bot->characterFile),
            std::string(b.bot->characterName)};
}

// Team matches add the bots in a join order of their own: compare them as a set, in place.
void sortBots(std::vector<Command>& commands) {
    // Records the position of every addbot command, bare or after "sv", and sorts those commands
    // by their tokens. It then writes them back into the same positions, so other commands keep
    // their places and only the order among bots stops mattering.
    std::vector<std::size_t> at;
    std::vector<Command> bots;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto& c = commands[i];
        if (!c.empty() &&
            (c[0] == "addbot" || (c[0] == "sv" && c.size() > 1 && c[1] == "addbot"))) {
            at.push_back(i);
            bots.push_back(c);
        }
    }
    std::sort(bots.begin(), bots.end());
    for (std::size_t k = 0; k < at.size(); ++k)
        commands[at[k]] = bots[k];
}

// lines holds each raw line accepted so far, the comment line included; commands holds the
// commands of all those lines in order, so the wait line adds three.
struct ReadFile {
    std::vector<std::string> lines;
    std::vector<Command> commands;
};

// Returns an empty string on success, otherwise the problem. The whole text is checked first, then
// each line in turn; out is filled only up to the first bad line.
std::string readFile(const FileToWrite& f, ReadFile& out) {
    if (f.text.find('\r') != std::string::npos)
        return "a carriage return";
    if (f.text.size() > kMaxScriptBytes)
        return std::to_string(f.text.size()) + " bytes: the game drops a script this long";
    // The loop below relies on this: with a final line feed, every find succeeds and end is never
    // npos. An empty text passes and yields no lines.
    if (!f.text.empty() && f.text.back() != '\n')
        return "no line feed at the end";
    std::size_t start = 0;
    while (start < f.text.size()) {
        const auto end = f.text.find('\n', start);
        const std::string line = f.text.substr(start, end - start);
        const auto commands = consoleCommands(line);
        // The number comes from the count of lines accepted so far, which equals the line's
        // position because any bad line returns.
        const auto where = "line " + std::to_string(out.lines.size() + 1) + " \"" + line + "\"";
        if (line.size() > kMaxLineBytes)
            return where + " overflows the game's line buffer";
        for (const auto& c : commands)
            for (const auto& token : c)
                if (token.size() > kMaxTokenChars)
                    return where + " has a token the game empties";
        // The one line allowed to hold several commands must split into exactly three bare waits:
        // the separator checkSingleFile expects between bots.
        if (line == "wait;wait;wait") {
            if (commands != std::vector<Command>(3, Command{"wait"}))
                return where + " is not three waits";
        } else if (commands.empty()) {
            // A line with no command is allowed only as the file's first line, and only if it
            // starts with "//", as with the server config's leading comment; any later comment or
            // blank line fails.
            if (!out.lines.empty() || line.rfind("//", 0) != 0)
                return where + " runs no command";
        } else if (commands.size() != 1) {
            return where + " runs " + std::to_string(commands.size()) + " commands";
        }
        out.lines.push_back(line);
        out.commands.insert(out.commands.end(), commands.begin(), commands.end());
        start = end + 1;
    }
    return {};
}

// What a press of the orders key says in the team chat, press after press: the key's command
// runs; an alias puts its text's commands in front of the rest, a "bind" rebinds, and the chat
// lines of one press past the seventh never reach the server.
std::string checkPresses(const std::vector<Command>& binds, const Meaning& m) {
    // With no orders there is no chain to press.
    if (m.chats.empty())
        return {};
    // Reads back what the binds define: every alias by name, and the command of the orders key,
    // where a later bind of the key wins.
    std::map<std::string, std::string> aliases;
    std::string bound;
    for (const auto& c : binds) {
        if (c.size() == 3 && c[0] == "alias")
            aliases[c[1]] = c[2];
        if (c.size() == 3 && c[0] == "bind" && c[1] == m.ordersKey)
            bound = c[2];
    }
    const std::size_t n = m.chats.size();
    // Three presses cover the whole cycle. With more than seven orders, press 1 must say orders
    // 1-7, press 2 the rest, and press 3 orders 1-7 again through mess8; with seven or fewer,
    // every press says all of them.
    for (int press = 0; press < 3; ++press) {
        std::vector<std::string> said;
        std::deque<Command> buffer;
        // An alias's commands go in front of what remains, so a chain's tail runs before anything
        // queued after it.
        const auto insert = [&buffer](const std::string& text) {
            const auto commands = consoleCommands(text);
            buffer.insert(buffer.begin(), commands.begin(), commands.end());
        };
        insert(bound);
        // A press that keeps calling aliases is stopped after 101 commands instead of looping
        // forever.
        for (int run = 0; !buffer.empty(); ++run) {
            if (run > 100)
                return "a key press never ends";
            const Command c = buffer.front();
            buffer.pop_front();
            if (c[0] == "say_team") {
                std::string line;
                for (std::size_t t = 1; t < c.size(); ++t)
                    line += (t > 1 ? " " : "") + c[t];
                said.push_back(line);
            } else if (c[0] == "bind" && c.size() == 3 && c[1] == m.ordersKey) {
                bound = c[2];
            } else if (aliases.count(c[0]) != 0) {
                insert(aliases[c[0]]);
            } else {
                return "a press of the orders key runs " + show(c);
            }
        }
        // Only the first seven chat lines of a press are compared, as the team chat limit in the
        // comment above says.
        if (said.size() > 7)
            said.resize(7);
        const bool twoPresses = n > 7;
        // With nine orders: press 0 wants [0,7), press 1 wants [7,9), press 2 wants [0,7) again.
        // With five orders every press wants [0,5).
        const std::size_t from = twoPresses && press == 1 ? 7 : 0;
        const std::size_t to = !twoPresses || press == 1 ? n : 7;
        const std::vector<std::string> meant(m.chats.begin() + static_cast<long>(from),
                                             m.chats.begin() + static_cast<long>(to));
        if (said != meant)
            return "press " + std::to_string(press + 1) + " of the orders key says " +
                   std::to_string(said.size()) + " orders, meant " + std::to_string(meant.size());
    }
    return {};
}

// What the game does with the values, from what it is known to do: "set" takes one word of value
// and a number is digits with at most one point; "game" takes one folder name; "map" builds
// "maps/NAME.bsp" in 64 bytes, cuts a name at "+", drops a leading "*" and plays .cin, .dm2 and
// .pcx files; the Windows game sends lower-case letters, digits and ' * , - . / = [ \ ] of the
// printable keys, and every named key but ESCAPE and AUX1 to AUX4.
std::string checkTheGameTakes(const Meaning& m) {
    // An empty limit passes. Otherwise the limit must be one token of digits with at most one
    // point, which may not stand at either end: "20" and "2.5" pass, while ".5", "5.", "1.2.3" and
    // "10 20" fail.
    const auto isNumber = [](const std::string& limit) {
        const auto words = consoleTokens(limit);
        if (limit.empty())
            return true;
        if (words.size() != 1 || words[0].empty() || words[0].front() == '.' ||
            words[0].back() == '.' || std::count(words[0].begin(), words[0].end(), '.') > 1)
            return false;
        return std::all_of(words[0].begin(), words[0].end(),
                           [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
    };
    for (const std::string* limit : {&m.timeLimit, &m.fragLimit})
        if (!isNumber(*limit))
            return "the limit \"" + *limit + "\" is not a number the game reads";
    // Only the folder of the chosen mode is checked: the tourney folder, which may not be empty,
    // or the gladiator folder, which may be.
    const std::string& game = m.tourney ? m.tourneyDir : m.gladiatorDir;
    if ((m.tourney && game.empty()) || game == "." ||
        game.find_first_of("/\\:") != std::string::npos || game.find("..") != std::string::npos)
        return "the game refuses \"game " + game + "\"";
    const std::string& map = m.mapName;
    // "maps/" and ".bsp" add 9 characters, and the result must fit 63 so that it fits the 64
    // bytes: a 54-character name gives 63 and passes, a 55-character name gives 64 and fails.
    if (("maps/" + map + ".bsp").size() > 63 || map.find('+') != std::string::npos ||
        map.starts_with('*') || map.ends_with(".cin") || map.ends_with(".dm2") ||
        map.ends_with(".pcx"))
        return "the game does not load \"map " + map + "\" as that map";
    for (const std::string* key : {&m.ordersKey, &m.helpKey, &m.accompanyKey}) {
        if (key->empty())
            continue;
        static const std::string sent = "abcdefghijklmnopqrstuvwxyz0123456789'*,-./=[\\]";
        std::string upper = *key;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // A one-character key fires only if it appears in sent exactly as given, so "A" fails and
        // "a" passes. A longer name fires unless it matches one of the five excluded names in any
        // case, so "escape" and "Aux1" both fail.
        const bool fires = key->size() == 1
                               ? sent.find((*key)[0]) != std::string::npos
                               : upper != "ESCAPE" && upper != "AUX1" && upper != "AUX2" &&
                                     upper != "AUX3" && upper != "AUX4";
        if (!fires)
            return "a bind of \"" + *key + "\" never fires";
    }
    return {};
}

// Both lists are taken by value so that sortBots can reorder the copies. The walk runs to the
// longer length, shows "nothing" past the end of the shorter, and reports the first differing
// position counted from 1.
std::string compare(std::vector<Command> got, std::vector<Command> want, bool anyBotOrder) {
    if (anyBotOrder) {
        sortBots(got);
        sortBots(want);
    }
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string g = i < got.size() ? show(got[i]) : "nothing";
        const std::string w = i < want.size() ? show(want[i]) : "nothing";
        if (g != w)
            return "command " + std::to_string(i + 1) + " is " + g + ", meant " + w;
    }
    return {};
}

// The single-file case. The expected script is the server settings, the bots with three waits
// between neighbours, the player's skin in a team match, the order binds, and flood_msgs 0. Bots
// compare in any order only in a team match. After the match, the presses and chains of the binds
// are simulated.
std::string checkSingleFile(const ReadFile& f, const Meaning& m) {
    std::vector<Command> want{
        {"set", "maxclients", "32"},
        withWord({"set", "game"}, m.gladiatorDir),
        {"set", "deathmatch", "1"},
        withWord({"map"}, m.mapName),
        withValue({"set", "timelimit"}, m.timeLimit),
        withValue({"set", "fraglimit"}, m.fragLimit),
        {"set", "dmflags", m.dmflags},
        {"sv_maplist", m.mapCycle},
    };
    for (std::size_t i = 0; i < m.bots.size(); ++i) {
        // Waits go only between bots: one bot gives no wait line, three bots give two.
        if (i > 0)
            want.insert(want.end(), 3, Command{"wait"});
        want.push_back(botCommand(m.bots[i]));
    }
    if (m.team)
        want.push_back(withWord({"set", "skin"}, m.playerOnA ? m.skinA : m.skinB));
    const auto binds = bindCommands(m);
    want.insert(want.end(), binds.begin(), binds.end());
    want.push_back({"flood_msgs", "0"});
    if (auto problem = compare(f.commands, want, m.team); !problem.empty())
        return problem;
    if (auto problem = checkPresses(binds, m); !problem.empty())
        return problem;
    return checkChains(binds);
}

std::string checkServerConfig(const ReadFile& f, const Meaning& m) {
    // The first line is a comment that runs nothing, so 91 lines must give 90 commands, and line
    // L's command sits at commands[L-2]. Only the lines listed below are checked for content; the
    // others only need to run one command each.
    if (f.lines.size() != 91 || f.commands.size() != 90)
        return std::to_string(f.lines.size()) + " lines and " + std::to_string(f.commands.size()) +
               " commands, meant 91 and 90";
    // team_a_skin gets the skin of the team the player is not on, and team_b_skin the player's
    // own.
    const std::string& own = m.playerOnA ? m.skinA : m.skinB;
    const std::string& other = m.playerOnA ? m.skinB : m.skinA;
    // By line number; the first line is the comment.
    const std::pair<int, Command> valued[] = {
        {3, withWord({"set", "rcon_password"}, m.password)},
        {5, withWord({"setmaster"}, m.master)},
        {6, withWord({"set", "dmflags"}, m.dmflags)},
        {10, withValue({"set", "fraglimit"}, m.fragLimit)},
        {11, withValue({"set", "timelimit"}, m.timeLimit)},
        {20, withWord({"set", "referee_password"}, m.password)},
        {37, withWord({"set", "team_a_skin"}, other)},
        {39, withWord({"set", "team_b_skin"}, own)},
        {83, {"set", "pack_shells", "200"}},
        {84, {"set", "pack_bullets", "300"}},
        {85, {"set", "pack_cells", "300"}},
        {86, {"set", "pack_grenades", "100"}},
        {87, {"set", "pack_rockets", "100"}},
        {88, {"set", "pack_slugs", "100"}},
        {89, {"set", "pack_health", "100"}},
        {90, withWord({"map"}, m.mapName)},
        {91, {"exec", "gbot.cfg"}},
    };
    for (const auto& [line, want] : valued) {
        const auto& got = f.commands[static_cast<std::size_t>(line - 2)];
        if (got != want)
            return "line " + std::to_string(line) + " runs " + show(got) + ", meant " + show(want);
    }
    return {};
}

// The tourney bot file holds every bot with no wait lines, then the player's skin whether or not
// m.team is set, then the binds; the bots may come in any order.
std::string checkBotFile(const ReadFile& f, const Meaning& m) {
    std::vector<Command> want;
    for (const auto& b : m.bots)
        want.push_back(botCommand(b));
    want.push_back(withWord({"set", "skin"}, m.playerOnA ? m.skinA : m.skinB));
    const auto binds = bindCommands(m);
    want.insert(want.end(), binds.begin(), binds.end());
    if (auto problem = compare(f.commands, want, true); !problem.empty())
        return problem;
    if (auto problem = checkPresses(binds, m); !problem.empty())
        return problem;
    return checkChains(binds);
}

} // namespace

// Sums the value of every visible flag whose box is ticked; box b reads ticks[b-1]. A team match
// starts the sum at 64 instead of 0, and hidden flags never count.
std::string dmflagsMeant(const DmflagTicks& ticks, bool team) {
    int sum = team ? 64 : 0;
    for (const auto& flag : dmflagTable())
        if (flag.visible && ticks[static_cast<std::size_t>(flag.box - 1)])
            sum += flag.value;
    return std::to_string(sum);
}

// Tick i, counted from 0, adds "q2dm<i+1> " with a trailing blank: ticks on the first and third
// give "q2dm1 q2dm3 ", and no ticks give an empty string.
std::string mapCycleMeant(const CycleTicks& ticks) {
    std::string cycle;
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i])
            cycle += "q2dm" + std::to_string(i + 1) + " ";
    return cycle;
}

// The line must end with '.', start with a catalogue display name and a blank, and go on with
// "defend the " or "camp near the " plus an item from kItemWords, or with "accompany " plus a
// name. Anything else gives the not-an-order text.
std::string chatOf(std::string_view line) {
    const auto bad = "<not an order: " + std::string(line) + ">";
    // An unknown accompany target is kept in angle brackets rather than failing the whole line.
    const auto botWord = [](std::string_view name) -> std::string {
        const Bot* bot = botByDisplayName(name);
        return bot == nullptr ? "<" + std::string(name) + ">" : std::string(bot->characterName);
    };
    if (line.empty() || line.back() != '.')
        return bad;
    line.remove_suffix(1);
    // Bots are tried in catalogue order. When one display name is a prefix of another, a later bot
    // can still match after an earlier one found no order.
    for (const auto& bot : botCatalogue()) {
        const std::string member = std::string(bot.displayName) + " ";
        if (line.rfind(member, 0) != 0)
            continue;
        const auto rest = line.substr(member.size());
        const std::string word(bot.characterName);
        for (std::string_view kind : {"defend the ", "camp near the "}) {
            if (rest.rfind(kind, 0) != 0)
                continue;
            for (const auto& [item, itemWord] : kItemWords)
                if (rest.substr(kind.size()) == item)
                    return word + " " + std::string(kind) + std::string(itemWord);
        }
        if (rest.rfind("accompany ", 0) == 0)
            return word + " accompany " + botWord(rest.substr(10));
    }
    return bad;
}

// Splits at each line feed and converts every piece. A text ending in a line feed gets no empty
// last order, but an empty line in the middle becomes a not-an-order entry, and an empty text
// gives no chats.
std::vector<std::string> chatsOf(std::string_view finishedOrders) {
    std::vector<std::string> chats;
    std::size_t start = 0;
    while (start < finishedOrders.size()) {
        const auto end = finishedOrders.find('\n', start);
        chats.push_back(chatOf(finishedOrders.substr(start, end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return chats;
}

std::string keyReceived(std::string_view key) {
    std::string k(key);
    // Only a single upper-case letter changes: "Q" becomes "q", while "TAB" or "F1" stay as they
    // are.
    if (k.size() == 1 && k[0] >= 'A' && k[0] <= 'Z')
        k[0] = static_cast<char>(k[0] - 'A' + 'a');
    return k;
}

std::vector<std::string> pathsMeant(const Meaning& m) {
    const std::string sep(1, m.style.separator);
    // quake2Dir is joined without adding a separator: with "/" and quake2Dir "/g/", the first path
    // is "/g/baseq2/vexo.cfg".
    std::vector<std::string> paths{m.quake2Dir + "baseq2" + sep + "vexo.cfg"};
    if (m.tourney) {
        paths.push_back(m.quake2Dir + m.tourneyDir + sep + "vexobat.cfg");
        paths.push_back(m.quake2Dir + m.tourneyDir + sep + "gbot.cfg");
    }
    return paths;
}

// The meaning itself is checked first, then that the files are exactly the meant paths in order,
// then each file is read and checked in turn; the first problem is returned with its path in
// front. In tourney mode, file 1 must be three lines that run only "set game" and "exec
// vexobat.cfg", file 2 the server config, and file 3 the bot file.
std::string checkFiles(const std::vector<FileToWrite>& files, const Meaning& m) {
    if (auto problem = checkTheGameTakes(m); !problem.empty())
        return problem;
    const auto paths = pathsMeant(m);
    if (files.size() != paths.size())
        return std::to_string(files.size()) + " files, meant " + std::to_string(paths.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i].path != paths[i])
            return "file " + std::to_string(i + 1) + " is " + files[i].path + ", meant " + paths[i];
        ReadFile f;
        std::string problem = readFile(files[i], f);
        if (problem.empty()) {
            if (!m.tourney)
                problem = checkSingleFile(f, m);
            else if (i == 0 && f.lines.size() != 3)
                problem = std::to_string(f.lines.size()) + " lines, meant 3";
            else if (i == 0)
                problem = compare(
                    f.commands, {withWord({"set", "game"}, m.tourneyDir), {"exec", "vexobat.cfg"}},
                    false);
            else if (i == 1)
                problem = checkServerConfig(f, m);
            else
                problem = checkBotFile(f, m);
        }
        if (!problem.empty())
            return files[i].path + ": " + problem;
    }
    return {};
}

void fail(const std::string& problem, const std::vector<FileToWrite>& files) {
    // Every file follows its "==> path <==" header with its text as is, so a text without a final
    // line feed runs into the next header.
    std::fprintf(stderr, "PROPERTY VIOLATED: %s\n", problem.c_str());
    for (const auto& f : files)
        std::fprintf(stderr, "==> %s <==\n%s", f.path.c_str(), f.text.c_str());
    std::abort();
}

} // namespace vexo::fuzz
