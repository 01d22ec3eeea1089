// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_pages.h"

#include "catalogue.h"
#include "console_text.h"
#include "order_binds.h"
#include "skins.h"
#include "team_orders.h"
#include "team_rosters.h"

#include <algorithm>
#include <ostream>

namespace vexo::cli {
namespace {

// The member's entry in the menu, counting from 1. For a team of x and y, y gives 2. An absent or
// empty name gives 0.
int entryOf(const Roster& team, const std::string& name) {
    const auto it = std::find(team.begin(), team.end(), name);
    return it == team.end() || name.empty() ? 0 : static_cast<int>(it - team.begin()) + 1;
}

// One --order: the member's entry, then the order's entry, as the menus would be used.
Refusal composeOrder(OrderComposer& composer, const Roster& team, const std::string& given,
                     bool last) {
    // given reads member:kind:argument. For example m:camp:x gives member m, kind camp and
    // argument x, while m alone names only the member.
    const auto firstColon = given.find(':');
    const std::string member = given.substr(0, firstColon);
    const int entry = entryOf(team, rosterName(member));
    if (entry == 0)
        return quotedValue(member) + " is not on the player's team.";
    // The member is chosen before the kind is read, so a member error is reported even when the
    // rest is also wrong.
    if (!composer.chooseMember(entry))
        return quotedValue(member) + " already has an order.";
    // A bare member opens the order menu without choosing an order. Only the last --order may do
    // that; an empty refusal means success.
    if (firstColon == std::string::npos) {
        if (!last)
            return "--order " + quotedValue(given) +
                   " gives no order; only the last "
                   "--order may.";
        return {};
    }
    const auto secondColon = given.find(':', firstColon + 1);
    // With no second colon the length passed wraps and substr takes the rest. So m:defend gives
    // kind defend and an empty argument.
    const std::string kind = given.substr(firstColon + 1, secondColon - firstColon - 1);
    const std::string arg = secondColon == std::string::npos ? "" : given.substr(secondColon + 1);
    if (kind == "defend" || kind == "camp") {
        const OrderItem* item = orderItemByName(arg);
        if (item == nullptr)
            return "Unknown item " + quotedValue(arg) + " in --order " + quotedValue(given) + ".";
        // The item's entry is its position in orderItems(), counting from 1.
        composer.chooseItem(kind == "defend" ? OrderKind::Defend : OrderKind::Camp,
                            static_cast<int>(item - orderItems().data()) + 1);
        return {};
    }
    if (kind == "accompany") {
        const int other = entryOf(team, rosterName(arg));
        // The other member must be on the same team and must not be the member itself.
        if (other == 0 || other == entry)
            return quotedValue(member) + " cannot accompany " + quotedValue(arg) +
                   ": give another member of the player's team.";
        composer.chooseAccompany(other);
        return {};
    }
    return "Unknown order " + quotedValue(kind) + " in --order " + quotedValue(given) +
           ": give defend, camp or accompany.";
}

} // namespace

// Ticks each bot by its index, counting from 1. A name given twice ticks the same box once; the
// first unknown name refuses the whole list.
Result<BotTicks> botTicks(const std::vector<std::string>& names) {
    BotTicks ticks{};
    for (const auto& name : names) {
        const Bot* bot = botByName(name);
        if (bot == nullptr)
            return Result<BotTicks>::refused("Unknown bot " + quotedValue(name) + ".");
        ticks[static_cast<std::size_t>(bot->index - 1)] = true;
    }
    return ticks;
}

Result<MatchChoice> matchChoice(const Options& o) {
    using R = Result<MatchChoice>;
    MatchChoice choice;
    choice.timeLimit = o.timeLimit;
    choice.fragLimit = o.fragLimit;
    if (o.noDmflags && !o.dmflags.empty())
        return R::refused("--no-dmflags and --dmflag cannot be given together.");
    // Either option clears the default boxes; --no-dmflags leaves them all clear, and --dmflag
    // then ticks only the boxes it names.
    if (o.noDmflags || !o.dmflags.empty())
        choice.dmflags = {};
    for (const auto& caption : o.dmflags) {
        const Dmflag* flag = dmflagByCaption(caption);
        // A box that is not visible is refused just like an unknown caption.
        if (flag == nullptr || !flag->visible)
            return R::refused("Unknown DMFlags box " + quotedValue(caption) + ".");
        choice.dmflags[static_cast<std::size_t>(flag->box - 1)] = true;
    }
    // Only which maps are ticked reaches mapCycleList, not the order they were given in; a map
    // given twice is ticked once.
    CycleTicks cycle{};
    for (const auto& name : o.cycle) {
        const Map* map = mapByName(name);
        if (map == nullptr)
            return R::refused("Unknown map-cycle map " + quotedValue(name) +
                              ": give q2dm1 to q2dm8.");
        cycle[static_cast<std::size_t>(map->index - 1)] = true;
    }
    choice.mapCycle = mapCycleList(cycle);
    return choice;
}

// Any team-only option given without --team is refused; an empty refusal means the options are
// consistent.
Refusal teamOptionsWithoutTeam(const Options& o) {
    if (o.team)
        return {};
    const bool any = o.skinA || o.skinB || o.playerTeam || !o.moves.empty() || !o.orders.empty() ||
                     o.ordersKey || o.helpKey || o.accompanyKey || o.tourney;
    if (any)
        return "The team options need --team.";
    return {};
}

// The rules come first, so a bad limit or flag stops the run before the team options are read.
// teamMatch changes state.launch.rosters in place through --move.
Result<PagesEnd> OptionPages::run(WizardState& state) {
    const auto kind = o_.team ? MatchKind::Team : MatchKind::FreeForAll;
    auto rules = matchRules(choice_, kind);
    if (!rules)
        return rules.problem();
    state.launch.rules = std::move(rules.value());
    if (o_.team) {
        auto team = teamMatch(state.launch.rosters);
        if (!team)
            return team.problem();
        state.launch.team = std::move(team.value());
    }
    return PagesEnd::Chosen;
}

Result<TeamMatch> OptionPages::teamMatch(Rosters& rosters) {
    using R = Result<TeamMatch>;
    SkinPicker skins;
    // Skin A, then skin B, is selected; next() is asked even when both are given, and its refusal
    // stops the match.
    for (const auto& file : {o_.skinA, o_.skinB})
        if (file)
            if (const auto why = skins.select(*file, style_))
                return R::refused(*why);
    if (const auto why = skins.next())
        return R::refused(*why);

    // Moves apply in the order given, each to the rosters as the earlier moves left them.
    for (const auto& name : o_.moves)
        if (!changeTeam(rosters, rosterName(name)))
            return R::refused(std::string(kInputNotValid) + " (--move " + quotedValue(name) + ")");
    const std::string playerTeam = o_.playerTeam.value_or("a");
    if (playerTeam != "a" && playerTeam != "b")
        return R::refused("--player-team takes a or b.");

    TeamMatch team;
    team.skins = {skins.first(), skins.second()};
    team.player = playerTeam == "a" ? Side::A : Side::B;
    // The join order is taken after the moves, so it follows them; the tourney check reads it.
    team.joinOrder = joinOrder(rosters, team.player);
    if (o_.tourney)
        if (const auto why = whyNoTourney(team.joinOrder, team.player, settings_))
            return *why;

    // Orders are composed only against the player's side of the rosters.
    const Roster& members = rosters.of(team.player);
    OrderComposer composer(members);
    // Only the last --order may leave its order unchosen; for three orders, that is the one at
    // index 2.
    for (std::size_t i = 0; i < o_.orders.size(); ++i)
        if (const auto why =
                composeOrder(composer, members, o_.orders[i], i + 1 == o_.orders.size()))
            return R::refused(*why);
    // A key not given is passed on as an empty string.
    const OrderKeys keys{o_.ordersKey.value_or(""), o_.helpKey.value_or(""),
                         o_.accompanyKey.value_or("")};
    auto orders = launchOrders(composer, keys, o_.tourney);
    if (!orders)
        return orders.problem();
    team.orders = std::move(orders.value());
    // The note about the orders key is printed to err, but it does not refuse the match.
    if (const auto note = ordersKeyNote(team.orders))
        err_ << *note << '\n';
    return team;
}

} // namespace vexo::cli
