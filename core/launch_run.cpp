// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_run.h"

#include "game_command.h"
#include "install_checks.h"
#include "map_name.h"

namespace vexo {

namespace {

// Says why the launch stops, as a refusal or as a failure, and gives the outcome that says which.
LaunchOutcome stop(User& user, const Problem& problem) {
    if (problem.failure()) {
        user.fail(problem.message());
        return LaunchOutcome::Failed;
    }
    user.refuse(problem.message());
    return LaunchOutcome::Refused;
}

// The user may know better: a map the game does not find, or one the bots cannot navigate, is
// said, and the launch goes on. Both are said of one map, so they are one message.
void warnAboutTheMap(const WizardState& state, Machine& machine, User& user) {
    std::string warning;
    if (!machine.mapFound(state.directories, state.mapName))
        warning = missingMapWarning(state.mapName);
    if (!machine.botNavigationFound(state.directories, state.mapName))
        warning += (warning.empty() ? "" : "\n") + aasWarning(state.mapName);
    if (!warning.empty())
        user.warn(warning);
}

// The program that starts the game, or why none can, and whether vexo.cfg can be written where the
// game reads it: judged on what the machine finds, before the pages, so that a folder the game
// reads but Vexo cannot write is told before them, not after.
struct GameCheck {
    Result<LaunchRequest> request = LaunchRequest{};
    PreLaunchCheck check;
};

GameCheck checkTheGame(const Directories& directories, Machine& machine, const LaunchSetup& setup) {
    const std::string& quake2Dir = directories.quake2Dir;
    const LaunchFacts found = machine.launchFacts(directories);
    const FindOnPath findOnPath = [&](const std::string& program) {
        return machine.findOnPath(program);
    };
    GameCheck game{
        gameLaunchRequest(setup.gameCommand, quake2Dir, found.programs, findOnPath, setup.style),
        {}};
    const bool underWine = game.request && runsUnderWine(*game.request, setup.style);
    game.check = checkBeforeLaunch(found, quake2Dir, underWine, setup.style);
    if (const auto noBots = gameLibraryWarning(found, directories,
                                               gameBuildOf(game.request, setup.style), setup.style))
        game.check.warnings.push_back(*noBots);
    return game;
}

// The files for the pages' choices. A tourney match needs the settings file's password, so a
// settings file that could not be read stops it.
Result<LaunchPlan> planOf(const WizardState& state, const LaunchSetup& setup,
                          const TourneySettings& settings) {
    const bool tourney = state.launch.team && state.launch.team->orders.tourney;
    if (tourney && !setup.settings)
        return setup.settings.problem();
    return assembleLaunch(state, settings, setup.style);
}

// Writes every file, confirms them and starts the game. Written before the confirmation, so that
// it never confirms a file that is not there. The files stay written when the game cannot start:
// the user may start it by hand. A game command that cannot start the game, whatever the reason,
// is said then, as the game not started.
LaunchOutcome writeAndStart(const LaunchPlan& plan, const std::string& quake2Dir,
                            const Result<LaunchRequest>& request, Machine& machine, User& user,
                            const LaunchSetup& setup) {
    std::vector<std::string> notes;
    const auto notWritten = machine.writeFiles(plan.files, quake2Dir, notes);
    for (const auto& note : notes)
        user.warn(note);
    if (notWritten) {
        user.fail(*notWritten);
        return LaunchOutcome::Failed;
    }
    if (!user.confirm(plan))
        return LaunchOutcome::Cancelled;
    if (setup.mode != LaunchMode::StartGame)
        return LaunchOutcome::Done;
    if (!request) {
        user.fail(request.message());
        return LaunchOutcome::Failed;
    }
    if (const auto failure =
            user.whileStarting([&] { return machine.start(*request, setup.waitForGame); })) {
        user.fail(*failure);
        return LaunchOutcome::Failed;
    }
    user.started(*request);
    return LaunchOutcome::Done;
}

} // namespace

std::string notStartedMessage(const LaunchPlan& plan) {
    std::string message = plan.files.size() == 1
                              ? "Quake II was not started. The config file is written:"
                              : "Quake II was not started. The config files are written:";
    for (const auto& file : plan.files)
        message += "\n" + file.path;
    return message;
}

LaunchOutcome runLaunch(WizardState& state, const BotTicks& bots, Pages& pages, Machine& machine,
                        User& user, const LaunchSetup& setup) {
    // Page 1's own choices, refused before anything is said or shown.
    if (auto refusal = checkMapName(state.mapName)) {
        user.refuse(*refusal);
        return LaunchOutcome::Refused;
    }
    if (auto refusal = checkGameFolders(state.directories, setup.gameFolder)) {
        user.refuse(*refusal);
        return LaunchOutcome::Refused;
    }
    state.launch = {};
    state.launch.bots = bots;
    state.launch.rosters = dealBots(bots);
    // What is said follows the fields: the Quake II directory and the game directories, then the
    // map. A dry run writes and starts nothing, so it needs neither the check nor the game command.
    GameCheck game;
    if (setup.mode != LaunchMode::DryRun) {
        game = checkTheGame(state.directories, machine, setup);
        if (game.check.refusal) {
            user.refuse(*game.check.refusal);
            return LaunchOutcome::Refused;
        }
        for (const auto& warning : game.check.warnings)
            user.warn(warning);
    }
    warnAboutTheMap(state, machine, user);

    if (tickedBots(bots).empty() && !user.goOnWithoutBots())
        return LaunchOutcome::Cancelled;
    const auto pagesEnd = pages.run(state);
    if (!pagesEnd)
        return stop(user, pagesEnd.problem());
    if (*pagesEnd == PagesEnd::Cancelled)
        return LaunchOutcome::Cancelled;
    const auto plan = planOf(state, setup, setup.settings ? *setup.settings : TourneySettings{});
    if (!plan)
        return stop(user, plan.problem());
    if (setup.mode == LaunchMode::DryRun) {
        TourneySettings hidden = setup.settings ? *setup.settings : TourneySettings{};
        hidden.password = "********";
        user.preview(planOf(state, setup, hidden).value());
        return LaunchOutcome::Done;
    }
    return writeAndStart(*plan, state.directories.quake2Dir, game.request, machine, user, setup);
}

} // namespace vexo
