// SPDX-License-Identifier: GPL-3.0-or-later
#include "launch_run.h"

#include "map_name.h"

namespace vexo {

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
    // Page 1's own choice, refused before anything is said or shown.
    if (auto refusal = checkMapName(state.mapName)) {
        user.refuse(*refusal);
        return LaunchOutcome::Refused;
    }
    state.launch = {};
    state.launch.bots = bots;
    state.launch.rosters = dealBots(bots);
    // The user may know better: both are said, and the launch goes on.
    if (!machine.mapFound(state.directories, state.mapName))
        user.warn(missingMapWarning(state.mapName));
    if (!machine.botNavigationFound(state.directories, state.mapName))
        user.warn(aasWarning(state.mapName));

    // Told before the pages, not after them: a folder the game reads that cannot be written. A
    // dry run writes and starts nothing, so it needs neither the check nor the game command.
    const std::string& quake2Dir = state.directories.quake2Dir;
    Result<LaunchRequest> request = LaunchRequest{};
    if (setup.mode != LaunchMode::DryRun) {
        request = machine.gameCommand(quake2Dir, setup.gameCommand);
        const auto check =
            machine.checkBeforeLaunch(quake2Dir, request ? *request : LaunchRequest{});
        if (check.refusal) {
            user.refuse(*check.refusal);
            return LaunchOutcome::Refused;
        }
        for (const auto& warning : check.warnings)
            user.warn(warning);
    }

    const auto pagesEnd = pages.run(state);
    if (!pagesEnd) {
        user.refuse(pagesEnd.message());
        return LaunchOutcome::Refused;
    }
    if (*pagesEnd == PagesEnd::Cancelled)
        return LaunchOutcome::Cancelled;
    const bool tourney = state.launch.team && state.launch.team->orders.tourney;
    if (tourney && !setup.settings) {
        user.refuse(setup.settings.message());
        return LaunchOutcome::Refused;
    }
    const TourneySettings settings = setup.settings ? *setup.settings : TourneySettings{};
    const auto plan = assembleLaunch(state, settings, setup.style);
    if (!plan) {
        user.refuse(plan.message());
        return LaunchOutcome::Refused;
    }
    if (setup.mode == LaunchMode::DryRun) {
        TourneySettings hidden = settings;
        hidden.password = "********";
        user.preview(assembleLaunch(state, hidden, setup.style).value());
        return LaunchOutcome::Done;
    }
    // Written before the confirmation, so that it never confirms a file that is not there.
    std::vector<std::string> notes;
    const auto notWritten = machine.writeFiles(plan->files, notes);
    for (const auto& note : notes)
        user.warn(note);
    if (notWritten) {
        user.fail(*notWritten);
        return LaunchOutcome::Failed;
    }
    if (!user.confirm(*plan))
        return LaunchOutcome::Cancelled;
    if (setup.mode != LaunchMode::StartGame)
        return LaunchOutcome::Done;
    // The files stay written when the game cannot start: the user may start it by hand.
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

} // namespace vexo
