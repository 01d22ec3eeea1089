// SPDX-License-Identifier: GPL-3.0-or-later
#include "order_binds.h"

#include "console_text.h"
#include "game_keys.h"
#include "text.h"

#include <iterator>

namespace vexo {
namespace {

std::string mess(std::size_t index) {
    return "mess" + std::to_string(index);
}

// Nine orders use mess0 .. mess7; the alias that starts the orders again comes after them.
const std::string kRestart = mess(kTeamEntries - 1);

std::string lowerFirst(std::string_view s) {
    std::string out(s);
    if (!out.empty())
        out[0] = text::asciiLower(out[0]);
    return out;
}

} // namespace

Result<TeamOrders> launchOrders(const OrderComposer& composer, const OrderKeys& keys,
                                bool tourney) {
    const bool composed = !composer.orders().empty() || composer.unfinished();
    if (keys.orders.empty() && composed)
        return Result<TeamOrders>::refused(std::string(kKeyNeeded));
    struct Field {
        std::string_view name;
        const std::string& key;
        bool bound;
    };
    const Field fields[] = {
        {"The team-orders key", keys.orders, !composer.orders().empty()},
        {"The key to ask the team for help", keys.help, !keys.help.empty()},
        {"The key to ask the team to accompany you", keys.accompany, !keys.accompany.empty()},
    };
    for (const Field& f : fields)
        if (auto refusal = checkKey(f.name, f.key))
            return Result<TeamOrders>::refused(*refusal);
    if (composer.orders().size() > kOrdersPerPress && isWheelNotch(keys.orders))
        return Result<TeamOrders>::refused(
            "The team-orders key " + quotedValue(keys.orders) +
            " is a notch of the mouse wheel: two notches can reach the game in one packet, and "
            "with 8 or 9 orders it would then lose orders 8 and 9. Give another key, or at most " +
            std::to_string(kOrdersPerPress) + " orders.");
    // A key bound twice keeps its last bind only: what it was bound to first would be lost.
    for (std::size_t i = 0; i < std::size(fields); ++i)
        for (std::size_t j = i + 1; j < std::size(fields); ++j)
            if (fields[i].bound && fields[j].bound && sameKey(fields[i].key, fields[j].key))
                return Result<TeamOrders>::refused(
                    std::string(fields[j].name) + " " + quotedValue(fields[j].key) + " is also " +
                    lowerFirst(fields[i].name) + ": give each its own key.");
    return TeamOrders{composer.orders(), keys, tourney};
}

// Order k (from 0) is sent by the bind for k = 0 and by alias mess(k-1) after it; each but the
// last runs the alias of the next. With more orders than one press sends, the seventh and the
// last rebind the key instead: to the eighth's alias, and to an alias that starts again at the
// first order.
std::string orderBinds(const TeamOrders& team) {
    const auto& orders = team.orders;
    const std::string key = boundKey(team.keys.orders);
    const std::size_t n = orders.size();
    const bool twoPresses = n > kOrdersPerPress;
    const auto next = [&](std::size_t k) {
        if (twoPresses && k + 1 == kOrdersPerPress)
            return " ; bind " + key + " " + mess(k);
        if (twoPresses && k + 1 == n)
            return " ; bind " + key + " " + kRestart;
        return k + 1 < n ? " ; " + mess(k) : std::string();
    };
    std::string binds;
    for (std::size_t k = 0; k < n; ++k) {
        const std::string head = k == 0 ? "bind " + key : "alias " + mess(k - 1);
        binds += head + " \"say_team " + orderChat(orders[k]) + next(k) + "\"\n";
    }
    if (twoPresses)
        binds +=
            "alias " + kRestart + " \"say_team " + orderChat(orders[0]) + " ; " + mess(0) + "\"\n";
    if (!team.keys.help.empty())
        binds += "bind " + boundKey(team.keys.help) + " teamhelp\n";
    if (!team.keys.accompany.empty())
        binds += "bind " + boundKey(team.keys.accompany) + " teamaccompany\n";
    return binds;
}

std::optional<std::string> pressTwiceNote(const TeamOrders& team) {
    if (team.orders.size() <= kOrdersPerPress)
        return std::nullopt;
    return "Quake II sends at most seven team orders per key press: press " + team.keys.orders +
           " once for orders 1 to 7 and again for the rest.";
}

std::optional<std::string> ordersKeyNote(const TeamOrders& team) {
    std::string note = pressTwiceNote(team).value_or("");
    if (!team.orders.empty() && repeatsWhileHeld(team.keys.orders))
        note += (note.empty() ? "" : " ") + std::string("The game repeats ") + team.keys.orders +
                " while it is held: holding it down sends the orders again and again, so press "
                "it briefly.";
    if (note.empty())
        return std::nullopt;
    return note;
}

} // namespace vexo
