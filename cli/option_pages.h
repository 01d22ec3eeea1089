// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The wizard's choices from vexo-cli's options, refused where the wizard's pages would refuse
// them.
#include "launch.h"
#include "launch_run.h"
#include "match_settings.h"
#include "options.h"
#include "path_style.h"
#include "result.h"
#include "roster.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vexo::cli {

// Page 1's bots, by display or character name in any letter case.
Result<BotTicks> botTicks(const std::vector<std::string>& names);

// Page 2's rules and map cycle.
Result<MatchChoice> matchChoice(const Options& o);

// A team option given without --team.
Refusal teamOptionsWithoutTeam(const Options& o);

// Pages 2 to 5, with the options in place of the user's clicks. `--tourney` is refused as the
// tourney box refuses it, for these teams and `settings`.
class OptionPages : public Pages {
public:
    OptionPages(const Options& options, const MatchChoice& choice, const PathStyle& style,
                const Result<TourneySettings>& settings, std::ostream& err)
        : o_(options), choice_(choice), style_(style), settings_(settings), err_(err) {}

    Result<PagesEnd> run(WizardState& state) override;

private:
    // The skins page, the roster page and the orders page.
    Result<TeamMatch> teamMatch(Rosters& rosters);

    const Options& o_;
    const MatchChoice& choice_;
    const PathStyle& style_;
    const Result<TourneySettings>& settings_;
    std::ostream& err_;
};

} // namespace vexo::cli
