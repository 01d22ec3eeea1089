// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "directories.h"
#include "directory_options.h"
#include "launch_run.h"
#include "listings.h"
#include "map_name.h"
#include "option_pages.h"
#include "password_file.h"
#include "settings_file.h"
#include "stream_user.h"
#include "unusable_settings.h"
#include "vexo_version.h"

#include <ostream>
#include <utility>

namespace vexo::cli {
namespace {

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

// The settings file, read before anything else, whatever the choices: one the machine cannot
// read stops the run as a failure. The lines of it that Vexo cannot use are said on stderr, and
// a run that would take a setting one of them may hold is refused.
Result<VexoSettings> settingsOf(const Environment& env) {
    if (env.settingsFile.empty())
        return VexoSettings{};
    return readSettingsFile(env.settingsFile);
}

Result<LaunchSetup> launchSetup(const Options& o, const Environment& env,
                                const VexoSettings& settings) {
    if (o.tourneyPassword && o.tourneyPasswordFile)
        return Result<LaunchSetup>::refused(
            "Give --tourney-password or --tourney-password-file, not both.");
    TourneySettings tourney = settings.tourney;
    std::vector<std::string> fromFile;
    if (o.tourneyPassword) {
        tourney.password = *o.tourneyPassword;
    } else if (o.tourneyPasswordFile) {
        auto password = passwordFromFile(*o.tourneyPasswordFile, env.input);
        if (!password)
            return password.problem();
        tourney.password = std::move(password.value());
    } else {
        fromFile.push_back("tourney/password");
    }
    if (o.master)
        tourney.masterHost = *o.master;
    else
        fromFile.push_back("tourney/master");
    LaunchSetup setup;
    setup.style = env.style;
    // A line of the settings file that Vexo cannot use refuses only a match that takes what it may
    // hold: a tourney match, when no option gives the setting.
    if (auto refusal = cannotTake(settings, fromFile, "A tourney match"))
        setup.settings = Result<TourneySettings>::refused(*refusal);
    else
        setup.settings = tourney;
    setup.mode = o.dryRun     ? LaunchMode::DryRun
                 : o.noLaunch ? LaunchMode::WriteOnly
                              : LaunchMode::StartGame;
    setup.gameCommand = o.gameCommand.value_or(settings.gameCommand);
    if (!o.gameCommand && setup.mode == LaunchMode::StartGame)
        if (auto refusal =
                cannotTake(settings, {"game/command"}, "Without --game-command, vexo-cli"))
            return Result<LaunchSetup>::refused(*refusal);
    setup.waitForGame = o.wait;
    setup.gameFolder = o.tourney ? GameFolder::Tourney : GameFolder::Gladiator;
    return setup;
}

// A choice the wizard would refuse: the message goes to stderr and nothing is written.
int refuse(std::ostream& err, const std::string& message) {
    err << message << '\n';
    return kExitRefused;
}

// A refused choice, or the machine's failure, before anything is written: the message goes to
// stderr, and the exit status says which it was.
int stop(std::ostream& err, const Problem& problem) {
    err << problem.message() << '\n';
    return problem.failure() ? kExitFailed : kExitRefused;
}

int launch(const Options& o, Machine& machine, const Environment& env, std::ostream& out,
           std::ostream& err) {
    const auto settings = settingsOf(env);
    if (!settings)
        return stop(err, settings.problem());
    if (const std::string unusable = unusableLinesMessage(*settings); !unusable.empty())
        err << unusable << '\n';
    if (o.findInstalls)
        return listInstalls(machine, settings->directories.quake2Dir, env.installPlaces, env.style,
                            out, err);
    // Page 1: directories, map, bots; and page 2's choices, refused before anything is said.
    if (const auto why = teamOptionsWithoutTeam(o))
        return refuse(err, *why);
    WizardState state = initialState(defaultQuake2Dir(env.style, env.home));
    if (!o.quake2Dir && !o.gladiatorDir && !o.tourneyDir)
        if (auto refusal =
                cannotTake(*settings, directoryKeys(), "Without a directory option, vexo-cli"))
            return refuse(err, *refusal);
    // The directories kept by the wizard may begin with "~", and so may a value given as
    // --quake2-dir=~/quake2, which the shell leaves as it is.
    const auto directories = normaliseDirectories(directoryFields(o, env, *settings, machine),
                                                  env.style, env.workingDirectory, env.home);
    if (!directories)
        return stop(err, directories.problem());
    state.directories = *directories;
    if (o.listMaps)
        return listMaps(machine, state.directories, o.json, env.style, out, err);
    if (o.json)
        return refuse(err, "--json goes with --list-maps.");
    // A name given with its ".bsp" is the map without it, as the map dialog takes a typed name.
    state.mapName = typedMapName(o.map);
    const auto bots = botTicks(o.bots);
    if (!bots)
        return stop(err, bots.problem());
    const auto choice = matchChoice(o);
    if (!choice)
        return stop(err, choice.problem());

    const auto setup = launchSetup(o, env, *settings);
    if (!setup)
        return stop(err, setup.problem());
    OptionPages pages(o, *choice, env.style, setup->settings, err);
    StreamUser user(out, err);
    return exitStatus(runLaunch(state, *bots, pages, machine, user, *setup));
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
    return launch(options, machine, env, out, err);
}

int run(const std::vector<std::string>& args, Machine& machine, const Environment& env,
        std::ostream& out, std::ostream& err) {
    const auto options = parseOptions(args);
    if (!options)
        return stop(err, options.problem());
    return run(options.value(), machine, env, out, err);
}

} // namespace vexo::cli
