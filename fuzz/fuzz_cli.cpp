// SPDX-License-Identifier: GPL-3.0-or-later
// vexo-cli's arguments in process, on a machine that only records: a refused choice prints a
// message and touches nothing; a run writes files that say exactly what the options chose, once,
// and starts the game only when asked; a dry run prints those files and never the password.
#include "console_text.h"
#include "console_tokenizer.h"
#include "directories.h"
#include "fake_machine.h"
#include "plan_properties.h"
#include "roster.h"
#include "run.h"
#include "skins.h"
#include "team_rosters.h"
#include "text.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace {

using namespace vexo;
using fuzz::fail;

// What standard input holds, for --tourney-password-file -.
const std::string kPasswordOnInput = "fromstdin";

std::vector<std::string> splitArguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty())
        args.push_back(arg);
    return args;
}

// A bot is named by its display or character name, in any letter case.
const Bot* botNamed(const std::string& name) {
    for (const auto& bot : botCatalogue())
        if (text::equalsIgnoringCase(bot.displayName, name) ||
            text::equalsIgnoringCase(bot.characterName, name))
            return &bot;
    return nullptr;
}

// A bot's name as the pages show it; any other name as given.
std::string shownName(const std::string& name) {
    const Bot* bot = botNamed(name);
    return bot == nullptr ? name : std::string(bot->displayName);
}

// The order line the orders page would show for one --order.
std::string orderLine(const std::string& given) {
    const auto first = given.find(':');
    const auto second = given.find(':', first + 1);
    const std::string kind = given.substr(first + 1, second - first - 1);
    const std::string arg = given.substr(second + 1);
    const std::string member = shownName(given.substr(0, first));
    if (kind == "accompany")
        return member + " accompany " + shownName(arg) + ".";
    return member + (kind == "defend" ? " defend the " : " camp near the ") + arg + ".";
}

// What the accepted options chose, worked out from the options as the user meant them.
fuzz::Meaning meaningOf(const cli::Options& o, const cli::Environment& env, bool dryRun) {
    fuzz::Meaning m;
    m.style = env.style;
    const std::string defaultDir = defaultQuake2Dir(env.style, env.home);
    const auto dirs = normaliseDirectories({o.quake2Dir.value_or(defaultDir),
                                            o.gladiatorDir.value_or("gladiator"),
                                            o.tourneyDir.value_or("tourney")},
                                           env.style, env.workingDirectory, env.home);
    m.quake2Dir = dirs->quake2Dir;
    m.gladiatorDir = dirs->gladiatorDir;
    m.tourneyDir = dirs->tourneyDir;
    m.mapName = o.map;
    m.timeLimit = o.timeLimit;
    m.fragLimit = o.fragLimit;
    DmflagTicks flags = initialDmflagTicks();
    if (o.noDmflags || !o.dmflags.empty())
        flags = {};
    for (const auto& caption : o.dmflags)
        flags[static_cast<std::size_t>(dmflagByCaption(caption)->box - 1)] = true;
    m.dmflags = fuzz::dmflagsMeant(flags, o.team);
    CycleTicks cycle{};
    for (const auto& name : o.cycle)
        cycle[static_cast<std::size_t>(name.back() - '1')] = true;
    m.mapCycle = fuzz::mapCycleMeant(cycle);
    m.team = o.team;
    m.tourney = o.tourney;
    m.password = dryRun                  ? "********"
                 : o.tourneyPasswordFile ? kPasswordOnInput
                                         : o.tourneyPassword.value_or("vrek");
    m.master = o.master.value_or("");

    BotTicks ticks{};
    for (const auto& name : o.bots)
        ticks[static_cast<std::size_t>(botNamed(name)->index - 1)] = true;
    Rosters dealt = dealBots(ticks);
    if (o.team) {
        m.playerOnA = o.playerTeam.value_or("a") == "a";
        m.skinA = *skinNameFromPath(*o.skinA, env.style);
        m.skinB = *skinNameFromPath(*o.skinB, env.style);
        for (const auto& name : o.moves)
            changeTeam(dealt, shownName(name));
        for (const auto& given : o.orders)
            if (given.find(':') != std::string::npos)
                m.chats.push_back(fuzz::chatOf(orderLine(given)));
        m.ordersKey = fuzz::keyReceived(o.ordersKey.value_or(""));
        m.helpKey = fuzz::keyReceived(o.helpKey.value_or(""));
        m.accompanyKey = fuzz::keyReceived(o.accompanyKey.value_or(""));
    }
    for (const auto& bot : botCatalogue()) {
        if (!ticks[static_cast<std::size_t>(bot.index - 1)])
            continue;
        std::string skin(bot.modelSkin);
        if (o.team) {
            const auto& a = dealt.a;
            skin = std::find(a.begin(), a.end(), bot.displayName) != a.end() ? m.skinA : m.skinB;
        }
        m.bots.push_back({&bot, skin});
    }
    return m;
}

// The files a dry run printed, each after a line "==> PATH <==". A directory may itself hold
// " <==" and line breaks, so the output is read against the paths the files should have: any
// other header is a fault.
std::vector<FileToWrite> printedFiles(const std::string& out,
                                      const std::vector<std::string>& paths) {
    std::vector<FileToWrite> files;
    std::size_t at = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::string header = "==> " + shownValue(paths[i]) + " <==\n";
        if (out.compare(at, header.size(), header) != 0)
            fail("a dry run printed, for file " + std::to_string(i + 1) + ": " +
                 out.substr(at, 120));
        at += header.size();
        const auto next = i + 1 < paths.size()
                              ? out.find("\n==> " + shownValue(paths[i + 1]) + " <==\n", at - 1)
                              : out.size() - 1;
        if (next == std::string::npos)
            fail("a dry run left out file " + std::to_string(i + 2));
        files.push_back({paths[i], out.substr(at, next + 1 - at)});
        at = next + 1;
    }
    if (at != out.size())
        fail("a dry run printed more than its files: " + out.substr(at, 120));
    return files;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkTokenizer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t machine = data[0];
    // The tests' fake machine; the first input byte decides what it has and what fails.
    testing::FakeMachine platform;
    platform.navigationEverywhere = (machine & 1) != 0;
    const bool failWrite = (machine & 2) != 0 && (machine & 4) != 0;
    const bool failStart = (machine & 8) != 0 && (machine & 16) != 0;
    if (failWrite)
        platform.writeFailures.push_back("Cannot write the file: No space left on device");
    if (failStart)
        platform.startFailures.push_back("Cannot start the game: the file does not exist.");
    cli::Environment env;
    env.style = (machine & 32) != 0 ? windowsPaths() : posixPaths();
    platform.style = env.style;
    env.home = env.style.windows ? "C:\\Users\\user" : "/home/user";
    env.settingsFile = ""; // no settings file: the defaults
    std::istringstream input(kPasswordOnInput + "\n");
    env.input = &input;
    const auto args = splitArguments(data + 1, size - 1);
    // The fuzzer reads no file of the machine it runs on.
    if (const auto given = cli::parseOptions(args);
        given && given.value().tourneyPasswordFile && *given.value().tourneyPasswordFile != "-")
        return 0;

    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run(args, platform, env, out, err);
    const std::string printed = out.str();
    const std::string complained = err.str();

    if (!platform.remembered.empty())
        fail("vexo-cli kept settings");
    const auto& started = platform.starts;
    if (status == cli::kExitRefused) {
        if (complained.empty() || !printed.empty() || platform.writeAttempts != 0 ||
            !started.empty())
            fail("a refused run without a message, or with output, files or a game");
        return 0;
    }
    const auto options = cli::parseOptions(args);
    if (!options)
        fail("a run went on with options that do not parse: " + options.message());
    const auto& o = options.value();
    // A listing touches nothing; one that found nothing says on stderr where it looked.
    if ((o.findInstalls || o.listMaps) && !o.help && !o.version) {
        if (platform.writeAttempts != 0 || !started.empty())
            fail("--find-installs or --list-maps touched the machine");
        if (status == cli::kExitNothingFound && complained.empty())
            fail("an empty listing that does not say where it looked");
        if (status != cli::kExitDone && status != cli::kExitNothingFound)
            fail("a listing's exit status " + std::to_string(status));
        return 0;
    }
    if (status == cli::kExitFailed) {
        if (complained.empty() || (!failWrite && !failStart) ||
            (failWrite && (!started.empty() || printed.find("written") != std::string::npos)))
            fail("a failed run that does not say why, or went on after a failed write");
        return 0;
    }
    if (status != cli::kExitDone)
        fail("exit status " + std::to_string(status));
    if (o.help || o.version || o.findInstalls || o.listMaps) {
        if (platform.writeAttempts != 0 || !started.empty())
            fail("--help, --version, --find-installs or --list-maps touched the machine");
        return 0;
    }
    const bool dryRun = o.dryRun;
    const auto meant = meaningOf(o, env, dryRun);
    if (dryRun) {
        if (platform.writeAttempts != 0 || !started.empty())
            fail("a dry run touched the machine");
        const auto files = printedFiles(printed, fuzz::pathsMeant(meant));
        if (auto problem = fuzz::checkFiles(files, meant); !problem.empty())
            fail(problem, files);
        return 0;
    }
    if (platform.writeAttempts != 1 || platform.writes.size() != 1)
        fail(std::to_string(platform.writeAttempts) + " writes for one run");
    const auto& written = platform.writes.front();
    if (auto problem = fuzz::checkFiles(written, meant); !problem.empty())
        fail(problem, written);
    if (o.noLaunch != started.empty())
        fail("the game started against --no-launch, or not at all");
    // Besides the files it wrote and the game it started, a run tells nothing (the password
    // least of all; a dry run shows it as asterisks, which the files' check covers).
    std::string told;
    for (const auto& f : written)
        told += "Config file written: " + shownValue(f.path) + "\n";
    if (!o.noLaunch)
        told += "Quake II started: " + shownValue(started.front().program) + "\n";
    if (printed != told)
        fail("the run printed: " + printed);
    if (!o.noLaunch) {
        // The game command's own words come first; the game always executes vexo.cfg.
        const auto& launch = started.front();
        const auto& words = launch.arguments;
        const bool ownCommand = o.gameCommand && !o.gameCommand->empty();
        if ((!ownCommand && launch.program != meant.quake2Dir + env.style.gameProgram) ||
            launch.workingDirectory != meant.quake2Dir || words.size() < 2 ||
            words[words.size() - 2] != "+exec" || words.back() != "vexo.cfg" ||
            (!ownCommand && words.size() != 2))
            fail("the game started as " + launch.program + " in " + launch.workingDirectory);
    }
    return 0;
}
