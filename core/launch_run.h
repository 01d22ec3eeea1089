#pragma once
#include "launch.h"
#include "machine.h"
#include "path_style.h"
#include "result.h"
#include "roster.h"
#include "wizard_state.h"

#include <string>

namespace vexo {

// How a launch speaks to the user: the wizard's message boxes, or vexo-cli's output.
class User {
public:
    virtual ~User() = default;
    // Said, and the launch goes on (a map not found, or one the bots have no navigation for).
    virtual void warn(const std::string& message) = 0;
    // A choice that cannot be launched; nothing was written.
    virtual void refuse(const std::string& message) = 0;
    // The machine failed: a file could not be written or the game not started.
    virtual void fail(const std::string& message) = 0;
    // Every file is written; the game starts next.
    virtual void confirm(const LaunchPlan& plan) = 0;
    virtual void started(const LaunchRequest& request) = 0;
    // A dry run: the files as they would be written, the password hidden.
    virtual void preview(const LaunchPlan& plan) = 0;
};

// The pages after page 1, which fill `state.launch`: the wizard shows them, vexo-cli takes its
// options in their place. A refusal ends the launch before anything is written.
class Pages {
public:
    virtual ~Pages() = default;
    virtual Refusal run(WizardState& state) = 0;
};

enum class LaunchMode { StartGame, WriteOnly, DryRun };
enum class LaunchOutcome { Done, Refused, Failed };

struct LaunchSetup {
    PathStyle style = nativePaths();
    Result<TourneySettings> settings = TourneySettings{};
    LaunchMode mode = LaunchMode::StartGame;
    std::string gameCommand;  // the game/command setting; empty for the program's own rule
    bool waitForGame = false; // until the game ends, not only a moment
};

// What page 1's "&Next" does: refuse a map the game would not load; from a fresh launch, warn
// when the game does not find the map or the bots cannot navigate it, and refuse at once when
// vexo.cfg cannot be written where the game reads it; deal the ticked bots into the rosters, run
// the pages, then write every file, confirm, and start the game.
LaunchOutcome runLaunch(WizardState& state, const BotTicks& bots, Pages& pages, Machine& machine,
                        User& user, const LaunchSetup& setup);

} // namespace vexo
