#include "launch_run.h"

namespace vexo {

LaunchOutcome runLaunch(WizardState& state, const BotTicks& bots, Pages& pages, Machine& machine,
                        User& user, const LaunchSetup& setup) {
    state.launch = {};
    state.launch.bots = bots;
    state.launch.rosters = dealBots(bots);
    if (!machine.exists(aasPath(state.directories, state.mapName, setup.style)))
        user.warn(aasWarning(state.mapName));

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
    if (const auto failure = machine.writeFiles(plan->files)) {
        user.fail(*failure);
        return LaunchOutcome::Failed;
    }
    user.confirm(*plan);
    if (setup.mode == LaunchMode::StartGame) {
        if (const auto failure = machine.start(plan->launch)) {
            user.fail(*failure);
            return LaunchOutcome::Failed;
        }
        user.started(plan->launch);
    }
    return LaunchOutcome::Done;
}

} // namespace vexo
