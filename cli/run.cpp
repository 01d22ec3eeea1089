// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "catalogue.h"
#include "console_text.h"
#include "directories.h"
#include "install_marks.h"
#include "launch_run.h"
#include "map_list.h"
#include "match_settings.h"
#include "order_binds.h"
#include "roster.h"
#include "settings_file.h"
#include "skins.h"
#include "team_orders.h"
#include "team_rosters.h"
#include "text.h"
#include "vexo_version.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace vexo::cli {
namespace {

// A choice the wizard would refuse: the message goes to stderr and nothing is written.
struct Refused {
    std::string message;
};

void refuseIf(const Refusal& r) {
    if (r)
        throw Refused{*r};
}

template <class T> T valueOf(Result<T> r) {
    if (!r)
        throw Refused{r.message()};
    return std::move(r.value());
}

// A bot by its display or character name in any letter case: page 1 labels a bot "Quad bitch"
// whose display name is "Quad Bitch".
const Bot* botNamed(const std::string& name) {
    const auto& bots = botCatalogue();
    const auto bot = std::find_if(bots.begin(), bots.end(), [&](const Bot& b) {
        return text::equalsIgnoringCase(b.displayName, name) ||
               text::equalsIgnoringCase(b.characterName, name);
    });
    return bot == bots.end() ? nullptr : &*bot;
}

// A bot's name as the rosters hold it; a name that is no bot's, as given.
std::string rosterName(const std::string& name) {
    const Bot* bot = botNamed(name);
    return bot == nullptr ? name : std::string(bot->displayName);
}

BotTicks botTicks(const std::vector<std::string>& names) {
    BotTicks ticks{};
    for (const auto& name : names) {
        const Bot* bot = botNamed(name);
        if (bot == nullptr)
            throw Refused{"Unknown bot " + quotedValue(name) + "."};
        ticks[static_cast<std::size_t>(bot->index - 1)] = true;
    }
    return ticks;
}

MatchChoice matchChoice(const Options& o) {
    MatchChoice choice;
    choice.timeLimit = o.timeLimit;
    choice.fragLimit = o.fragLimit;
    if (o.noDmflags && !o.dmflags.empty())
        throw Refused{"--no-dmflags and --dmflag cannot be given together."};
    if (o.noDmflags || !o.dmflags.empty())
        choice.dmflags = {};
    for (const auto& caption : o.dmflags) {
        const Dmflag* flag = dmflagByCaption(caption);
        if (flag == nullptr || !flag->visible)
            throw Refused{"Unknown DMFlags box " + quotedValue(caption) + "."};
        choice.dmflags[static_cast<std::size_t>(flag->box - 1)] = true;
    }
    CycleTicks cycle{};
    for (const auto& name : o.cycle) {
        const Map* map = mapByName(name);
        if (map == nullptr)
            throw Refused{"Unknown map-cycle map " + quotedValue(name) + ": give q2dm1 to q2dm8."};
        cycle[static_cast<std::size_t>(map->index - 1)] = true;
    }
    choice.mapCycle = mapCycleList(cycle);
    return choice;
}

void refuseTeamOptionsWithoutTeam(const Options& o) {
    if (o.team)
        return;
    const bool any = o.skinA || o.skinB || o.playerTeam || !o.moves.empty() || !o.orders.empty() ||
                     o.ordersKey || o.helpKey || o.accompanyKey || o.tourney;
    if (any)
        throw Refused{"The team options need --team."};
}

int entryOf(const Roster& team, const std::string& name) {
    const auto it = std::find(team.begin(), team.end(), name);
    return it == team.end() || name.empty() ? 0 : static_cast<int>(it - team.begin()) + 1;
}

// One --order: the member's entry, then the order's entry, as the menus would be used.
void composeOrder(OrderComposer& composer, const Roster& team, const std::string& given,
                  bool last) {
    const auto firstColon = given.find(':');
    const std::string member = given.substr(0, firstColon);
    const int entry = entryOf(team, rosterName(member));
    if (entry == 0)
        throw Refused{quotedValue(member) + " is not on the player's team."};
    if (!composer.chooseMember(entry))
        throw Refused{quotedValue(member) + " already has an order."};
    if (firstColon == std::string::npos) {
        if (!last)
            throw Refused{"--order " + quotedValue(given) +
                          " gives no order; only the last "
                          "--order may."};
        return;
    }
    const auto secondColon = given.find(':', firstColon + 1);
    const std::string kind = given.substr(firstColon + 1, secondColon - firstColon - 1);
    const std::string arg = secondColon == std::string::npos ? "" : given.substr(secondColon + 1);
    if (kind == "defend" || kind == "camp") {
        const OrderItem* item = orderItemByName(arg);
        if (item == nullptr)
            throw Refused{"Unknown item " + quotedValue(arg) + " in --order " + quotedValue(given) +
                          "."};
        composer.chooseItem(kind == "defend" ? OrderKind::Defend : OrderKind::Camp,
                            static_cast<int>(item - orderItems().data()) + 1);
    } else if (kind == "accompany") {
        const int other = entryOf(team, rosterName(arg));
        if (other == 0 || other == entry)
            throw Refused{quotedValue(member) + " cannot accompany " + quotedValue(arg) +
                          ": give another member of the player's team."};
        composer.chooseAccompany(other);
    } else {
        throw Refused{"Unknown order " + quotedValue(kind) + " in --order " + quotedValue(given) +
                      ": give defend, camp or accompany."};
    }
}

// Pages 2 to 5, with the options in place of the user's clicks.
class OptionPages : public Pages {
public:
    OptionPages(const Options& options, const MatchChoice& choice, const PathStyle& style,
                std::ostream& err)
        : o_(options), choice_(choice), style_(style), err_(err) {}

    Result<PagesEnd> run(WizardState& state) override {
        try {
            const auto kind = o_.team ? MatchKind::Team : MatchKind::FreeForAll;
            state.launch.rules = valueOf(matchRules(choice_, kind));
            if (o_.team)
                state.launch.team = teamMatch(state.launch.rosters);
        } catch (const Refused& r) {
            return Result<PagesEnd>::refused(r.message);
        }
        return PagesEnd::Chosen;
    }

private:
    // The skins page, the roster page and the orders page.
    TeamMatch teamMatch(Rosters& rosters) {
        SkinPicker skins;
        for (const auto& file : {o_.skinA, o_.skinB})
            if (file)
                refuseIf(skins.select(*file, style_));
        refuseIf(skins.next());

        for (const auto& name : o_.moves)
            if (!changeTeam(rosters, rosterName(name)))
                throw Refused{std::string(kInputNotValid) + " (--move " + quotedValue(name) + ")"};
        const std::string playerTeam = o_.playerTeam.value_or("a");
        if (playerTeam != "a" && playerTeam != "b")
            throw Refused{"--player-team takes a or b."};

        TeamMatch team;
        team.skins = {skins.first(), skins.second()};
        team.player = playerTeam == "a" ? Side::A : Side::B;
        team.joinOrder = joinOrder(rosters, team.player);
        if (o_.tourney && !evenTeams(team.joinOrder, team.player))
            throw Refused{"The tourney mod needs even teams: team A has " +
                          std::to_string(teamSize(team.joinOrder, team.player, Side::A)) +
                          " and team B " +
                          std::to_string(teamSize(team.joinOrder, team.player, Side::B)) +
                          " members, the player included."};

        const Roster& members = rosters.of(team.player);
        OrderComposer composer(members);
        for (std::size_t i = 0; i < o_.orders.size(); ++i)
            composeOrder(composer, members, o_.orders[i], i + 1 == o_.orders.size());
        const OrderKeys keys{o_.ordersKey.value_or(""), o_.helpKey.value_or(""),
                             o_.accompanyKey.value_or("")};
        team.orders = valueOf(launchOrders(composer, keys, o_.tourney));
        if (const auto note = pressTwiceNote(team.orders))
            err_ << *note << '\n';
        return team;
    }

    const Options& o_;
    const MatchChoice& choice_;
    const PathStyle& style_;
    std::ostream& err_;
};

// What the launch says: confirmations on stdout, warnings and errors on stderr.
class StreamUser : public User {
public:
    StreamUser(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void warn(const std::string& message) override { err_ << message << '\n'; }
    void refuse(const std::string& message) override { err_ << message << '\n'; }
    void fail(const std::string& message) override { err_ << message << '\n'; }
    bool confirm(const LaunchPlan& plan) override {
        for (const auto& f : plan.files)
            out_ << "Config file written: " << shownValue(f.path) << '\n';
        return true;
    }
    void started(const LaunchRequest& request) override {
        out_ << "Quake II started: " << shownValue(request.program) << '\n';
    }
    void preview(const LaunchPlan& plan) override {
        for (const auto& f : plan.files)
            out_ << "==> " << shownValue(f.path) << " <==\n" << f.text;
    }

private:
    std::ostream& out_;
    std::ostream& err_;
};

int exitStatus(LaunchOutcome outcome) {
    switch (outcome) {
    case LaunchOutcome::Done:
        return kExitDone;
    case LaunchOutcome::Refused:
    case LaunchOutcome::Cancelled: // the options never cancel
        return kExitRefused;
    case LaunchOutcome::Failed:
        return kExitFailed;
    }
    return kExitFailed;
}

// The settings file, read before anything else: a file that cannot be read as written is
// refused, whatever the choices.
VexoSettings settingsOf(const Environment& env) {
    if (env.settingsFile.empty())
        return {};
    return valueOf(readSettingsFile(env.settingsFile));
}

// The password as the first line of a file or of standard input, so that it never stands on the
// command line, where every user of the machine can read it.
std::string passwordFromFile(const std::string& file, std::istream* input) {
    const bool standardInput = file == "-";
    const std::string from = standardInput ? "standard input" : "the file " + shownValue(file);
    std::error_code ec;
    if (!standardInput && std::filesystem::is_directory(file, ec))
        throw Refused{"Cannot read the tourney password from " + from + ": it is a folder."};
    std::ifstream opened;
    if (!standardInput)
        opened.open(file, std::ios::binary);
    std::istream* in = standardInput ? input : &opened;
    if (in == nullptr || !*in)
        throw Refused{"Cannot read the tourney password from " + from + "."};
    // Far more than any password the game takes: a larger file is not a password.
    constexpr std::size_t kMaxRead = 4096;
    std::string text(kMaxRead + 1, '\0');
    in->read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad())
        throw Refused{"Cannot read the tourney password from " + from + "."};
    if (text.ends_with('\n'))
        text.pop_back();
    if (text.ends_with('\r'))
        text.pop_back();
    if (text.empty())
        throw Refused{"The tourney password from " + from + " is empty."};
    if (text.size() >= kMaxRead || text.find('\n') != std::string::npos)
        throw Refused{"The tourney password from " + from +
                      " is not one line: give the password alone, on the first line."};
    return text;
}

LaunchSetup launchSetup(const Options& o, const Environment& env, const VexoSettings& settings) {
    TourneySettings tourney = settings.tourney;
    if (o.tourneyPassword && o.tourneyPasswordFile)
        throw Refused{"Give --tourney-password or --tourney-password-file, not both."};
    if (o.tourneyPassword)
        tourney.password = *o.tourneyPassword;
    if (o.tourneyPasswordFile)
        tourney.password = passwordFromFile(*o.tourneyPasswordFile, env.input);
    if (o.master)
        tourney.masterHost = *o.master;
    LaunchSetup setup;
    setup.style = env.style;
    setup.settings = tourney;
    setup.mode = o.dryRun     ? LaunchMode::DryRun
                 : o.noLaunch ? LaunchMode::WriteOnly
                              : LaunchMode::StartGame;
    setup.gameCommand = o.gameCommand.value_or(settings.gameCommand);
    setup.waitForGame = o.wait;
    return setup;
}

// The directories as given; with none given, those the wizard last confirmed, else the best
// install found, else the wizard's defaults.
EnteredDirectories directoryFields(const Options& o, const Environment& env,
                                   const VexoSettings& settings, Machine& machine) {
    const std::string defaultDir = defaultQuake2Dir(env.style, env.home);
    if (!o.quake2Dir && !o.gladiatorDir && !o.tourneyDir) {
        if (!settings.directories.quake2Dir.empty())
            return settings.directories;
        if (auto best = fieldsOfBestInstall(machine.findInstalls({}), env.style))
            return *best;
    }
    return {o.quake2Dir.value_or(defaultDir), o.gladiatorDir.value_or("gladiator"),
            o.tourneyDir.value_or("tourney")};
}

// Why the install search found nothing: the folders it looked in, in its order.
std::string noInstallFound(SearchPlaces places, const std::string& remembered) {
    if (!remembered.empty())
        places.remembered = {remembered};
    std::string said = "No Quake II install found. Looked in:\n";
    std::vector<std::string> named;
    for (const auto& root : searchRoots(places, steamRoots(places))) {
        if (std::find(named.begin(), named.end(), root.path) != named.end())
            continue;
        named.push_back(root.path);
        said += "  " + root.path;
        if (root.depth > 0)
            said += " (and its folders, " + std::to_string(root.depth) + " levels down)";
        said += '\n';
    }
    if (!places.style.windows)
        said += "  the Steam libraries that a Steam folder's steamapps/libraryfolders.vdf lists\n";
    return said;
}

// Why the map scan found nothing: the game directories it looked in, as the game searches them.
std::string noMapFound(const Directories& d, const PathStyle& style) {
    return "No map found in " + d.quake2Dir + d.gladiatorDir + " and " + d.quake2Dir + "baseq2" +
           " (pak0.pak to pak9.pak, and the .bsp files below maps" + style.separator + ").\n";
}

int launch(const Options& o, Machine& machine, const Environment& env, std::ostream& out,
           std::ostream& err) {
    const VexoSettings settings = settingsOf(env);
    // A listing goes to stdout alone, so that scripts read it as it is; nothing found is said on
    // stderr, and is status 1.
    if (o.findInstalls) {
        const auto installs = machine.findInstalls(settings.directories.quake2Dir);
        out << formatInstalls(installs, env.style);
        if (!installs.empty())
            return kExitDone;
        err << noInstallFound(env.installPlaces, settings.directories.quake2Dir);
        return kExitNothingFound;
    }
    // Page 1: directories, map, bots; and page 2's choices, refused before anything is said.
    refuseTeamOptionsWithoutTeam(o);
    WizardState state = initialState(defaultQuake2Dir(env.style, env.home));
    state.directories = valueOf(normaliseDirectories(directoryFields(o, env, settings, machine),
                                                     env.style, env.workingDirectory));
    if (o.listMaps) {
        std::vector<std::string> notes;
        const auto maps = machine.findMaps(state.directories, notes);
        out << (o.json ? formatMapsAsJson(maps) : formatMapsAsText(maps));
        for (const auto& note : notes)
            err << note << '\n';
        if (!maps.empty())
            return kExitDone;
        err << noMapFound(state.directories, env.style);
        return kExitNothingFound;
    }
    if (o.json)
        throw Refused{"--json goes with --list-maps."};
    state.mapName = o.map;
    const BotTicks bots = botTicks(o.bots);
    const MatchChoice choice = matchChoice(o);

    OptionPages pages(o, choice, env.style, err);
    StreamUser user(out, err);
    return exitStatus(runLaunch(state, bots, pages, machine, user, launchSetup(o, env, settings)));
}

} // namespace

int run(const Options& options, Machine& machine, const Environment& env, std::ostream& out,
        std::ostream& err) {
    if (options.help) {
        out << kUsage;
        return kExitDone;
    }
    if (options.version) {
        out << "vexo-cli " << kVersion << '\n';
        return kExitDone;
    }
    try {
        return launch(options, machine, env, out, err);
    } catch (const Refused& r) {
        err << r.message << '\n';
        return kExitRefused;
    }
}

int run(const std::vector<std::string>& args, Machine& machine, const Environment& env,
        std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(args);
    if (!options) {
        err << options.message() << '\n';
        return kExitRefused;
    }
    return run(options.value(), machine, env, out, err);
}

} // namespace vexo::cli
