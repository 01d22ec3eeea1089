#pragma once
#include "result.h"
#include "wizard_state.h"

#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::string_view kKeyNeeded = "A key needs to be bound to the team-orders!";

struct OrderKeys {
    std::string orders;    // Edit1
    std::string help;      // Edit2
    std::string accompany; // Edit3
};

// Orders in display names to the words the game's chat lines use ("Rocket Launcher" -> "rl").
std::string orderWords(std::string orderText);

// The bind of the orders key, the alias chain that sends one order after the other as team chat,
// and the two optional binds. `orderText` holds finished orders only, each ending in ".\n".
std::string orderBinds(std::string orderText, const OrderKeys& keys);

// "Launch!": refused without an orders key when orders were composed, or with a key the console
// could not take; else OrderBinds and TeamModeMarker are stored. An unfinished last entry (a member
// chosen without an order) is dropped.
Refusal storeOrderBinds(WizardState& state, std::string_view orderText,
                        std::string_view finishedOrders, const OrderKeys& keys, bool tourney);

} // namespace vexo
