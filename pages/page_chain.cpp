// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_chain.h"

#include "core_text.h"
#include "directories.h"
#include "match_settings_page.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"

#include <utility>

namespace vexo::pages {

// The chain keeps references to the four pages and to the settings result, so all of them must
// outlive it; only the path style is held by value.
PageChain::PageChain(TForm2& matchSettings, TForm3& teamSkins, TForm4& teamRosters,
                     TForm5& teamOrders, PathStyle style, const Result<TourneySettings>& settings)
    : matchSettings_(matchSettings), teamSkins_(teamSkins), teamRosters_(teamRosters),
      teamOrders_(teamOrders), style_(std::move(style)), settings_(settings) {}

// Page 2 decides the path: a free-for-all goes straight to the rules, while a team match runs
// pages 3, 4 and 5 in order, each fed by the one before. Any page closed returns Cancelled before
// launch.team or launch.rules is written.
Result<PagesEnd> PageChain::run(WizardState& state) {
    LaunchChoices& launch = state.launch;
    const auto match = matchSettings_.run();
    if (!match)
        return PagesEnd::Cancelled;
    if (match->kind == MatchKind::Team) {
        const auto skins =
            teamSkins_.run(fromCore(skinDialogDirectory(state.directories.quake2Dir, style_)));
        if (!skins)
            return PagesEnd::Cancelled;
        const auto lineup = teamRosters_.run(launch.rosters, *skins);
        if (!lineup)
            return PagesEnd::Cancelled;
        // The join order comes from the rosters as page 4 left them and the player's side. The
        // orders stay empty until page 5 returns them.
        TeamMatch team{*skins, lineup->player, joinOrder(lineup->rosters, lineup->player), {}};
        // Page 5 gets the player's own roster, whether the teams are even and, if the tourney
        // cannot run with this join order and these settings, the reason why.
        const auto orders =
            teamOrders_.run(lineup->rosters.of(team.player), evenTeams(team.joinOrder, team.player),
                            whyNoTourney(team.joinOrder, team.player, settings_));
        if (!orders)
            return PagesEnd::Cancelled;
        team.orders = *orders;
        launch.team = team;
    }
    launch.rules = match->rules;
    return PagesEnd::Chosen;
}

} // namespace vexo::pages
