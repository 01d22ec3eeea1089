// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "launch.h"
#include "machine.h"
#include "path_style.h"
#include "result.h"
#include "roster.h"
#include "wizard_state.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vexo {

// What the wizard asks before the pages when no bot is ticked: a match against nobody is more often
// a slip than meant.
inline constexpr std::string_view kNoBotsQuestion =
    "No bot is ticked: the match will have no bots to play against.\n\nGo on without bots?";

// How a launch speaks to the user: the wizard's message boxes, or vexo-cli's output.
class User {
public:
    virtual ~User() = default;
    // No bot is ticked: true when the launch is to go on all the same (kNoBotsQuestion).
    virtual bool goOnWithoutBots() = 0;
    // Said, and the launch goes on (a map not found, or one the bots have no navigation for).
    virtual void warn(const std::string& message) = 0;
    // A choice that cannot be launched; nothing was written.
    virtual void refuse(const std::string& message) = 0;
    // The machine failed: the settings file a tourney match needs could not be read, a file could
    // not be written, or the game not started.
    virtual void fail(const std::string& message) = 0;
    // Every file is written; true when the game is to start. A user who says no has been told
    // that the files stay written (`notStartedMessage`).
    virtual bool confirm(const LaunchPlan& plan) = 0;
    // Runs `start`, which starts the game and watches it a few seconds (or to its end), and gives
    // its result: here at once, the caller waiting. A window runs it beside itself, so that it
    // goes on answering meanwhile.
    virtual Failure whileStarting(const std::function<Failure()>& start) { return start(); }
    virtual void started(const LaunchRequest& request) = 0;
    // A dry run: the files as they would be written, the password hidden.
    virtual void preview(const LaunchPlan& plan) = 0;
};

// How the pages after page 1 ended: with their choices in the state, or cancelled by the user, who
// changed their mind.
enum class PagesEnd { Chosen, Cancelled };

// The pages after page 1, which fill `state.launch` from the rosters dealt there: the wizard shows
// them, vexo-cli takes its options in their place. A refusal or a cancel ends the launch before
// anything is written.
class Pages {
public:
    virtual ~Pages() = default;
    virtual Result<PagesEnd> run(WizardState& state) = 0;
};

enum class LaunchMode { StartGame, WriteOnly, DryRun };
// Cancelled: the user closed a page, and nothing was written; or closed the confirmation, and the
// files are written but the game was not started.
enum class LaunchOutcome { Done, Refused, Failed, Cancelled };

struct LaunchSetup {
    PathStyle style = nativePaths();
    // The settings file's, or why it could not be read: a tourney match stops on that.
    Result<TourneySettings> settings = TourneySettings{};
    LaunchMode mode = LaunchMode::StartGame;
    std::string gameCommand;  // the game/command setting; empty for the program's own rule
    bool waitForGame = false; // until the game ends, not only a moment
    // The game directory the match sets, when it is known before the pages (vexo-cli's options);
    // else both directories must be one the game takes.
    std::optional<GameFolder> gameFolder;
};

// What the user is told when they close the confirmation: the files that stay written, and that
// the game was not started.
std::string notStartedMessage(const LaunchPlan& plan);

// What page 1's "&Next" does: refuse a map the game would not load and a game directory "set game"
// would not take; from a fresh launch, refuse at once when vexo.cfg cannot be written where the
// game reads it, warn when the Gladiator directory holds no game library, then when the game does
// not find the map or the bots cannot navigate it; deal the ticked bots into the rosters, ask once
// whether to go on when there are none, run the pages, then write every file, confirm, and start
// the game.
LaunchOutcome runLaunch(WizardState& state, const BotTicks& bots, Pages& pages, Machine& machine,
                        User& user, const LaunchSetup& setup);

} // namespace vexo
