// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include "console_text.h"
#include "directories.h"
#include "install_ranking.h"
#include "launch_run.h"
#include "listings.h"
#include "option_pages.h"
#include "settings_file.h"
#include "vexo_version.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <utility>

namespace vexo::cli {
namespace {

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
Result<VexoSettings> settingsOf(const Environment& env) {
    if (env.settingsFile.empty())
        return VexoSettings{};
    return readSettingsFile(env.settingsFile);
}

// The password as the first line of a file or of standard input, so that it never stands on the
// command line, where every user of the machine can read it.
Result<std::string> passwordFromFile(const std::string& file, std::istream* input) {
    using R = Result<std::string>;
    const bool standardInput = file == "-";
    const std::string from = standardInput ? "standard input" : "the file " + shownValue(file);
    std::error_code ec;
    if (!standardInput && std::filesystem::is_directory(file, ec))
        return R::refused("Cannot read the tourney password from " + from + ": it is a folder.");
    std::ifstream opened;
    if (!standardInput)
        opened.open(file, std::ios::binary);
    std::istream* in = standardInput ? input : &opened;
    if (in == nullptr || !*in)
        return R::refused("Cannot read the tourney password from " + from + ".");
    // Far more than any password the game takes: a larger file is not a password.
    constexpr std::size_t kMaxRead = 4096;
    std::string text(kMaxRead + 1, '\0');
    in->read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in->gcount()));
    if (in->bad())
        return R::refused("Cannot read the tourney password from " + from + ".");
    if (text.ends_with('\n'))
        text.pop_back();
    if (text.ends_with('\r'))
        text.pop_back();
    if (text.empty())
        return R::refused("The tourney password from " + from + " is empty.");
    if (text.size() >= kMaxRead || text.find('\n') != std::string::npos)
        return R::refused("The tourney password from " + from +
                          " is not one line: give the password alone, on the first line.");
    return text;
}

Result<LaunchSetup> launchSetup(const Options& o, const Environment& env,
                                const VexoSettings& settings) {
    TourneySettings tourney = settings.tourney;
    if (o.tourneyPassword && o.tourneyPasswordFile)
        return Result<LaunchSetup>::refused(
            "Give --tourney-password or --tourney-password-file, not both.");
    if (o.tourneyPassword)
        tourney.password = *o.tourneyPassword;
    if (o.tourneyPasswordFile) {
        auto password = passwordFromFile(*o.tourneyPasswordFile, env.input);
        if (!password)
            return password.problem();
        tourney.password = std::move(password.value());
    }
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
    return {o.quake2Dir.value_or(defaultDir),
            o.gladiatorDir.value_or(std::string(kDefaultGladiatorDir)),
            o.tourneyDir.value_or(std::string(kDefaultTourneyDir))};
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
    if (o.findInstalls)
        return listInstalls(machine, settings->directories.quake2Dir, env.installPlaces, env.style,
                            out, err);
    // Page 1: directories, map, bots; and page 2's choices, refused before anything is said.
    if (const auto why = teamOptionsWithoutTeam(o))
        return refuse(err, *why);
    WizardState state = initialState(defaultQuake2Dir(env.style, env.home));
    const auto directories = normaliseDirectories(directoryFields(o, env, *settings, machine),
                                                  env.style, env.workingDirectory);
    if (!directories)
        return stop(err, directories.problem());
    state.directories = *directories;
    if (o.listMaps)
        return listMaps(machine, state.directories, o.json, env.style, out, err);
    if (o.json)
        return refuse(err, "--json goes with --list-maps.");
    state.mapName = o.map;
    const auto bots = botTicks(o.bots);
    if (!bots)
        return stop(err, bots.problem());
    const auto choice = matchChoice(o);
    if (!choice)
        return stop(err, choice.problem());

    OptionPages pages(o, *choice, env.style, err);
    StreamUser user(out, err);
    const auto setup = launchSetup(o, env, *settings);
    if (!setup)
        return stop(err, setup.problem());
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
