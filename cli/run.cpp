#include "run.h"

#include "catalogue.h"
#include "console_text.h"
#include "directories.h"
#include "launch.h"
#include "match_settings.h"
#include "order_binds.h"
#include "roster.h"
#include "skins.h"
#include "team_bot_file.h"
#include "team_orders.h"
#include "team_rosters.h"
#include "vexo_version.h"

#include <algorithm>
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

BotTicks tickedBots(const std::vector<std::string>& names) {
    BotTicks ticks{};
    for (const auto& name : names) {
        const auto& bots = botCatalogue();
        const auto bot = std::find_if(bots.begin(), bots.end(), [&](const Bot& b) {
            return b.displayName == name || b.characterName == name;
        });
        if (bot == bots.end())
            throw Refused{"Unknown bot \"" + name + "\"."};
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
            throw Refused{"Unknown DMFlags box \"" + caption + "\"."};
        choice.dmflags[static_cast<std::size_t>(flag->box - 1)] = true;
    }
    CycleTicks cycle{};
    for (const auto& name : o.cycle) {
        const Map* map = mapByName(name);
        if (map == nullptr)
            throw Refused{"Unknown map-cycle map \"" + name + "\": give q2dm1 to q2dm8."};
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

int entryOf(const OrderComposer::Captions& team, const std::string& name) {
    const auto it = std::find(team.begin(), team.end(), name);
    return it == team.end() || name.empty() ? 0 : static_cast<int>(it - team.begin()) + 1;
}

// One --order: the member's entry, then the order's entry, as the menus would be used.
void composeOrder(OrderComposer& composer, const OrderComposer::Captions& team,
                  const std::string& given, bool last) {
    const auto firstColon = given.find(':');
    const std::string member = given.substr(0, firstColon);
    const int entry = entryOf(team, member);
    if (entry == 0)
        throw Refused{"\"" + member + "\" is not on the player's team."};
    if (!composer.chooseMember(entry))
        throw Refused{"\"" + member + "\" already has an order."};
    if (firstColon == std::string::npos) {
        if (!last)
            throw Refused{"--order \"" + given + "\" gives no order; only the last --order may."};
        return;
    }
    const auto secondColon = given.find(':', firstColon + 1);
    const std::string kind = given.substr(firstColon + 1, secondColon - firstColon - 1);
    const std::string arg = secondColon == std::string::npos ? "" : given.substr(secondColon + 1);
    if (kind == "defend" || kind == "camp") {
        const OrderItem* item = orderItemByName(arg);
        if (item == nullptr)
            throw Refused{"Unknown item \"" + arg + "\" in --order \"" + given + "\"."};
        composer.chooseItem(kind == "defend" ? OrderKind::Defend : OrderKind::Camp,
                            static_cast<int>(item - orderItems().data()) + 1);
    } else if (kind == "accompany") {
        const int other = entryOf(team, arg);
        if (other == 0 || other == entry)
            throw Refused{"\"" + member + "\" cannot accompany \"" + arg +
                          "\": give another member of the player's team."};
        composer.chooseAccompany(other);
    } else {
        throw Refused{"Unknown order \"" + kind + "\" in --order \"" + given +
                      "\": give defend, camp or accompany."};
    }
}

// Pages 3 to 5: skins, rosters, orders.
void setUpTeams(WizardState& state, const Options& o, const PathStyle& style) {
    SkinPicker skins;
    for (const auto& file : {o.skinA, o.skinB})
        if (file)
            refuseIf(skins.select(*file, style));
    refuseIf(skins.next());
    state.skins = {skins.first(), skins.second()};

    for (const auto& name : o.moves)
        if (!changeTeam(state.rosters, name))
            throw Refused{std::string(kInputNotValid) + " (--move \"" + name + "\")"};

    const std::string playerTeam = o.playerTeam.value_or("a");
    if (playerTeam != "a" && playerTeam != "b")
        throw Refused{"--player-team takes a or b."};
    const auto file =
        buildTeamBotFile(playerTeam == "a", state.rosters, state.skins, state.addbotCommand);
    storeTeamBotFile(state, file);
    if (o.tourney && file.tourneyDisabled)
        throw Refused{"The tourney mod needs even teams: team A has " +
                      std::to_string(file.teamACount) + " and team B " +
                      std::to_string(file.teamBCount) + " members, the player included."};

    OrderComposer composer(file.menuCaptions);
    for (std::size_t i = 0; i < o.orders.size(); ++i)
        composeOrder(composer, file.menuCaptions, o.orders[i], i + 1 == o.orders.size());
    const OrderKeys keys{o.ordersKey.value_or(""), o.helpKey.value_or(""),
                         o.accompanyKey.value_or("")};
    refuseIf(
        storeOrderBinds(state, composer.orderText(), composer.finishedOrders(), keys, o.tourney));
}

void printFiles(const LaunchPlan& plan, std::ostream& out) {
    for (const auto& f : plan.files)
        out << "==> " << f.path << " <==\n" << f.text;
}

int launch(const Options& o, Platform& platform, const Environment& env, std::ostream& out,
           std::ostream& err) {
    refuseTeamOptionsWithoutTeam(o);
    const PathStyle& style = env.style;
    const std::string defaultDir = defaultQuake2Dir(style, env.home);
    WizardState state = initialState(defaultDir);

    // Page 1: directories, map, bots.
    const auto dirs = normaliseDirectories({o.quake2Dir.value_or(defaultDir),
                                            o.gladiatorDir.value_or("gladiator"),
                                            o.tourneyDir.value_or("tourney")},
                                           style);
    if (!dirs)
        throw Refused{dirs.message()};
    state.quake2Dir = dirs->quake2Dir;
    state.gladiatorDir = dirs->gladiatorDir;
    state.tourneyDir = dirs->tourneyDir;
    refuseIf(checkConsoleWord("The map name", o.map));
    state.mapName = o.map;
    const BotTicks ticks = tickedBots(o.bots);
    const MatchChoice choice = matchChoice(o);

    // "&Next".
    beginLaunch(state);
    state.aasPath = aasPath(state, style);
    if (!platform.exists(state.aasPath))
        err << aasWarning(state.mapName) << '\n';
    dealBots(state, ticks);

    // Page 2, and the team pages.
    if (o.team) {
        refuseIf(storeTeamSettings(state, choice));
        setUpTeams(state, o, style);
    } else {
        refuseIf(storeFfaSettings(state, choice));
    }

    TourneySettings settings = readTourneySettings(env.settingsFile);
    if (o.tourneyPassword)
        settings.password = *o.tourneyPassword;
    if (o.master)
        settings.masterHost = *o.master;
    const auto plan = assembleLaunch(state, settings, style);
    if (!plan)
        throw Refused{plan.message()};

    if (o.dryRun) {
        TourneySettings shown = settings;
        shown.password = "********";
        printFiles(assembleLaunch(state, shown, style).value(), out);
        return kExitDone;
    }
    if (auto failure = platform.writeFiles(plan->files)) {
        err << *failure << '\n';
        return kExitFailed;
    }
    for (const auto& f : plan->files)
        out << "Config file written: " << f.path << '\n';
    if (!o.noLaunch) {
        if (auto failure = platform.start(plan->launch)) {
            err << *failure << '\n';
            return kExitFailed;
        }
        out << "Quake II started: " << plan->launch.program << '\n';
    }
    finishLaunch(state);
    return kExitDone;
}

} // namespace

int run(const Options& options, Platform& platform, const Environment& env, std::ostream& out,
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
        return launch(options, platform, env, out, err);
    } catch (const Refused& r) {
        err << r.message << '\n';
        return kExitRefused;
    }
}

int run(const std::vector<std::string>& args, Platform& platform, const Environment& env,
        std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(args);
    if (!options) {
        err << options.message() << '\n';
        return kExitRefused;
    }
    return run(options.value(), platform, env, out, err);
}

} // namespace vexo::cli
