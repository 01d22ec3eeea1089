#include "launch_run.h"

namespace vexo {

LaunchOutcome runLaunch(WizardState& state, const BotTicks& bots, Pages& pages, Machine& machine,
                        User& user, const LaunchSetup& setup) {
    state.launch = {};
    state.launch.bots = bots;
    state.launch.rosters = dealBots(bots);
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

    if (auto refusal = pages.run(state)) {
        user.refuse(*refusal);
        return LaunchOutcome::Refused;
    }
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
    user.confirm(*plan);
    if (setup.mode != LaunchMode::StartGame)
        return LaunchOutcome::Done;
    // The files stay written when the game cannot start: the user may start it by hand.
    if (!request) {
        user.fail(request.message());
        return LaunchOutcome::Failed;
    }
    if (const auto failure = machine.start(*request, setup.waitForGame)) {
        user.fail(*failure);
        return LaunchOutcome::Failed;
    }
    user.started(*request);
    return LaunchOutcome::Done;
}

} // namespace vexo
