// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"
#include "team_orders.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

inline constexpr std::string_view kKeyNeeded = "A key needs to be bound to the team-orders!";

// The game runs at most seven team chat lines of one key press; the rest would be lost.
inline constexpr int kOrdersPerPress = 7;

struct OrderKeys {
    std::string orders;    // Edit1
    std::string help;      // Edit2
    std::string accompany; // Edit3
    bool operator==(const OrderKeys&) const = default;
};

// What "Launch!" on the orders page stores. Empty when the page was left without it.
struct TeamOrders {
    std::vector<Order> orders;
    OrderKeys keys;
    bool tourney = false;
};

// "Launch!": refused without an orders key when anything was composed, with a key the game does
// not know, a key given twice, or a notch of the mouse wheel for more orders than one press sends
// (two notches can reach the game in one packet, whose commands past the seventh it drops). A
// member chosen without an order is left out.
Result<TeamOrders> launchOrders(const OrderComposer& composer, const OrderKeys& keys, bool tourney);

// The bind of the orders key, the alias chain that sends one order after the other as team chat,
// and the two optional binds. Up to seven orders go with one press; with more, the chain rebinds
// the key after the seventh, so the next press sends the rest and the one after starts again.
std::string orderBinds(const TeamOrders& team);

// What the user must know before leaving the orders page, or nothing: more orders than one press
// sends.
std::optional<std::string> pressTwiceNote(const TeamOrders& team);

// The note on the orders key the orders page and vexo-cli give, or nothing: the press twice note,
// and for a key the game repeats while it is held, that holding it sends the orders again.
std::optional<std::string> ordersKeyNote(const TeamOrders& team);

} // namespace vexo
