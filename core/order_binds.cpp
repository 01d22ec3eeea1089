#include "order_binds.h"

#include "console_text.h"

namespace vexo {
namespace {

std::string mess(std::size_t index) {
    return "mess" + std::to_string(index);
}

// Nine orders use mess0 .. mess7; the alias that starts the orders again comes after them.
const std::string kRestart = mess(kTeamEntries - 1);

} // namespace

Result<TeamOrders> launchOrders(const OrderComposer& composer, const OrderKeys& keys,
                                bool tourney) {
    const bool composed = !composer.orders().empty() || composer.unfinished();
    if (keys.orders.empty() && composed)
        return Result<TeamOrders>::refused(std::string(kKeyNeeded));
    for (const auto& [field, key] : {std::pair{"The team-orders key", &keys.orders},
                                     {"The key to ask the team for help", &keys.help},
                                     {"The key to ask the team to accompany you", &keys.accompany}})
        if (auto refusal = checkKey(field, *key))
            return Result<TeamOrders>::refused(*refusal);
    return TeamOrders{composer.orders(), keys, tourney};
}

// Order k (from 0) is sent by the bind for k = 0 and by alias mess(k-1) after it; each but the
// last runs the alias of the next. With more orders than one press sends, the seventh and the
// last rebind the key instead: to the eighth's alias, and to an alias that starts again at the
// first order.
std::string orderBinds(const TeamOrders& team) {
    const auto& orders = team.orders;
    const std::string& key = team.keys.orders;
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
        binds += "bind " + team.keys.help + " teamhelp\n";
    if (!team.keys.accompany.empty())
        binds += "bind " + team.keys.accompany + " teamaccompany\n";
    return binds;
}

std::optional<std::string> pressTwiceNote(const TeamOrders& team) {
    if (team.orders.size() <= kOrdersPerPress)
        return std::nullopt;
    return "Quake II sends at most seven team orders per key press: press " + team.keys.orders +
           " once for orders 1 to 7 and again for the rest.";
}

} // namespace vexo
