// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <functional>
#include <map>

namespace vexo::cli {

// The lines about the defaults and the process list say what holds on the system it was built for.
const char* const kUsage =
    R"(Usage: vexo-cli [OPTION]...
Sets up a Quake II deathmatch against Gladiator bots, writes its config files and starts the game.

  --quake2-dir DIR        the Quake II directory (default: the directories last confirmed in
)"
#ifdef _WIN32
    R"(                          the wizard, else the best install found, else c:\quake2\)
)"
#else
    R"(                          the wizard, else the best install found, else ~/quake2)
)"
#endif
    R"(  --gladiator-dir DIR     the Gladiator game directory: one folder in the Quake II directory,
                          by its path or by name (default gladiator)
  --tourney-dir DIR       the tourney game directory, likewise (default tourney)
  --game-command CMD      the command that starts the game in the Quake II directory, such as
)"
#ifdef _WIN32
    R"(                          "quake2.exe +set vid_fullscreen 0" (setting game/command; default:
                          quake2.exe there)
)"
#else
    R"(                          "wine quake2.exe" (setting game/command; default: the quake2 program
                          there, else quake2.exe under Wine)
)"
#endif
    R"(  --map NAME              q2dm1..q2dm8 or a custom map name (default q2dm1)
  --bot NAME              tick a bot by display name ("Quad Bitch") or character name ("bitch");
                          repeatable
  --timelimit N           time limit in minutes, such as 10 or 7.5; empty for none (default 10)
  --fraglimit N           frag limit; empty for none (default 20)
  --dmflag CAPTION        tick a DMFlags box by caption ("Weapon Stay"); repeatable; when given,
                          exactly the named boxes are ticked
  --no-dmflags            no DMFlags box ticked
  --cycle MAP             add q2dm1..q2dm8 to the map cycle; repeatable
  --tourney-password P    the tourney server's password (setting tourney/password); other
)"
#ifdef _WIN32
    R"(                          users can see it in the process list while vexo-cli runs
)"
#else
    R"(                          users can see it in the process list while vexo-cli starts
)"
#endif
    R"(  --tourney-password-file FILE
                          the tourney server's password from the first line of FILE ("-":
                          standard input), which keeps it off the command line
  --master HOST           the master server (setting tourney/master)
  --no-launch             write the files, do not start the game
  --wait                  wait until the game ends; the exit status follows the game's
  --dry-run               write and start nothing; print each file after a line "==> PATH <=="
  --find-installs         print the Quake II installs found, one a line, best first: the
                          folder, the program that starts it, the Gladiator and tourney
                          folders, and whether Vexo can write into baseq2 ("-": missing)
  --list-maps             print every map the game can load from the directories, one a line:
                          name, title, "aas" when the bots can play it (else "-"), where found,
                          separated by tabs; files that could not be read are said on stderr
  --json                  with --list-maps: the same as a JSON array

Team match:
  --team                  set up a two-team match instead of a free-for-all; then:
  --skin-a FILE           team A's skin file (players/MODEL/SKIN.pcx)
  --skin-b FILE           team B's skin file
  --player-team a|b       the team the player joins (default a)
  --move NAME             move a bot to the other team; repeatable, in the given order
  --order ORDER           one team order: MEMBER:defend:ITEM, MEMBER:camp:ITEM or
                          MEMBER:accompany:OTHER, with names as the wizard shows them
                          ("Adrenaline Hunk:defend:Rocket Launcher"); repeatable, in the given
                          order; a bare MEMBER, last only, is a member chosen without an order
  --orders-key KEY        the key that sends the orders: a letter, a digit, one of ' * , - . / =
                          [ \ ] or a key name such as F1, SPACE, SEMICOLON or KP_ENTER
  --help-key KEY          the key that asks the team for help
  --accompany-key KEY     the key that asks the team to accompany you
  --tourney               run the match under the tourney mod (teams must be even)

  -h, --help              show this help
  -V, --version           show the version

Exit status: 0 done, 1 a file could not be written, or the game not started or ended with an
error, 2 a choice refused. --find-installs and --list-maps: 0 when they list something, 1 when
they find nothing (where they looked is said on stderr).
)";

namespace {

using Setter = std::function<void(Options&, const std::string&)>;

// Builds a setter that assigns the value to the given member, whether a plain string or an
// optional one, which becomes engaged. Given twice, such an option keeps only its last value.
template <class Field> Setter store(Field Options::*field) {
    return [field](Options& o, const std::string& v) { o.*field = v; };
}

// Builds a setter for a repeatable option: each occurrence is pushed in command-line order, so two
// "--move" options are kept in the order given.
Setter append(std::vector<std::string> Options::*field) {
    return [field](Options& o, const std::string& v) { (o.*field).push_back(v); };
}

// Built once, on the first call, and shared by every later lookup. It holds only long names; "-h"
// and "-V" are mapped by longName before any lookup.
const std::map<std::string, Setter, std::less<>>& valueOptions() {
    static const std::map<std::string, Setter, std::less<>> options{
        {"--quake2-dir", store(&Options::quake2Dir)},
        {"--game-command", store(&Options::gameCommand)},
        {"--gladiator-dir", store(&Options::gladiatorDir)},
        {"--tourney-dir", store(&Options::tourneyDir)},
        {"--map", store(&Options::map)},
        {"--bot", append(&Options::bots)},
        {"--timelimit", store(&Options::timeLimit)},
        {"--fraglimit", store(&Options::fragLimit)},
        {"--dmflag", append(&Options::dmflags)},
        {"--cycle", append(&Options::cycle)},
        {"--tourney-password", store(&Options::tourneyPassword)},
        {"--tourney-password-file", store(&Options::tourneyPasswordFile)},
        {"--master", store(&Options::master)},
        {"--skin-a", store(&Options::skinA)},
        {"--skin-b", store(&Options::skinB)},
        {"--player-team", store(&Options::playerTeam)},
        {"--move", append(&Options::moves)},
        {"--order", append(&Options::orders)},
        {"--orders-key", store(&Options::ordersKey)},
        {"--help-key", store(&Options::helpKey)},
        {"--accompany-key", store(&Options::accompanyKey)},
    };
    return options;
}

// Each flag only ever sets its member to true, so giving a flag twice is the same as giving it
// once.
const std::map<std::string, bool Options::*, std::less<>>& flagOptions() {
    static const std::map<std::string, bool Options::*, std::less<>> flags{
        {"--no-dmflags", &Options::noDmflags},
        {"--no-launch", &Options::noLaunch},
        {"--dry-run", &Options::dryRun},
        {"--help", &Options::help},
        {"--wait", &Options::wait},
        {"--find-installs", &Options::findInstalls},
        {"--list-maps", &Options::listMaps},
        {"--json", &Options::json},
        {"--version", &Options::version},
        {"--team", &Options::team},
        {"--tourney", &Options::tourney},
    };
    return flags;
}

// Only the exact short forms are mapped. Any other single-dash name, such as "-x", is returned as
// it is and is then refused as unknown.
std::string longName(const std::string& name) {
    if (name == "-h")
        return "--help";
    if (name == "-V")
        return "--version";
    return name;
}

} // namespace

// Walks the arguments once, in order. A value option given without "=" takes the next argument as
// its value, even when that argument starts with "-": {"--map", "q2dm3"} stores q2dm3 and skips
// index 1. Refuses the first argument it cannot take, and returns the options filled so far only
// when every argument parsed.
Result<Options> parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The first "=" splits name from value, so a value may itself hold further "=" characters.
        const auto eq = arg.find('=');
        // Argument numbers in the message count from 1, so the first argument is "Argument 1".
        if (arg.empty() || arg[0] != '-')
            return Result<Options>::refused("Argument " + std::to_string(i + 1) +
                                            " is not an option (see --help).");
        // Only the name: what follows "=" may be a password.
        const std::string name = longName(arg.substr(0, eq));
        // Flags are looked up first. A flag written with "=", such as "--team=yes", is refused
        // rather than having its value dropped.
        if (const auto flag = flagOptions().find(name); flag != flagOptions().end()) {
            if (eq != std::string::npos)
                return Result<Options>::refused("Option " + name + " takes no value.");
            o.*(flag->second) = true;
            continue;
        }
        const auto option = valueOptions().find(name);
        if (option == valueOptions().end())
            return Result<Options>::refused("Unknown option: " + name + " (see --help).");
        // "--timelimit=" gives an empty value, which is how a limit of none is written in this
        // form.
        if (eq != std::string::npos) {
            option->second(o, arg.substr(eq + 1));
        } else if (i + 1 < args.size()) {
            // Consumes the next argument as the value, so the loop resumes after it.
            option->second(o, args[++i]);
        } else {
            // Reached only when a value option is the last argument.
            return Result<Options>::refused("Option " + name + " needs a value.");
        }
    }
    return o;
}

} // namespace vexo::cli
