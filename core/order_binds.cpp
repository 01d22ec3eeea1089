#include "order_binds.h"

#include "console_text.h"
#include "text.h"

#include <array>
#include <utility>

namespace vexo {
namespace {

using text::deleteFrom;
using text::insertAt;
using text::positionOf;

// In this order: longer names that hold a shorter one ("Shotgun Messiah", "Super Shotgun") come
// before it, and every word is lower case, so no word is matched again.
constexpr std::array<std::pair<std::string_view, std::string_view>, 29> kOrderWordRules{{
    {"Adrenaline Hunk", "hunk"},
    {"Bytebaron", "bytebaron"},
    {"Java Man", "java"},
    {"Demigoddess", "omicron"},
    {"Laura Craft", "laura"},
    {"Luuzr", "luuzr"},
    {"Maxine", "maxine"},
    {"Quad Bitch", "bitch"},
    {"Number 9", "no9"},
    {"Reaper", "reaper"},
    {"Shotgun Messiah", "messiah"},
    {"Silicon Babe", "babe"},
    {"Thraxus", "thraxus"},
    {"Steroid Stud", "stud"},
    {"Trash", "trash"},
    {"Byte", "byte"},
    {"Zero", "zero"},
    {"Super Shotgun", "super shotgun"},
    {"Shotgun", "shotgun"},
    {"Machinegun", "machinegun"},
    {"Chaingun", "chaingun"},
    {"Grenade Launcher", "gl"},
    {"Rocket Launcher", "rl"},
    {"Hyperblaster", "hyperblaster"},
    {"Railgun", "railgun"},
    {"BFG10K", "bfg"},
    {"Ammo Pack", "pack"},
    {"Quad Damage", "quad"},
    {"Invulnerability", "invulnerability"},
}};

// Nine orders at most, so a name stands at most nine times: once as a speaker and once in each
// other member's accompany order.
constexpr int kMaxOccurrences = 9;

std::string chainLink(int index) {
    const auto i = std::to_string(index);
    return " ; mess" + i + "\"\nalias mess" + i + " \"say_team ";
}

} // namespace

std::string orderWords(std::string orderText) {
    for (const auto& [display, word] : kOrderWordRules) {
        for (int n = 0; n < kMaxOccurrences; ++n) {
            const auto p = positionOf(display, orderText);
            if (p == 0)
                break;
            deleteFrom(orderText, p, static_cast<long long>(display.size()));
            insertAt(orderText, word, p);
        }
    }
    return orderText;
}

std::string orderBinds(std::string orderText, const OrderKeys& keys) {
    orderText = orderWords(std::move(orderText));
    // Each order's ".\n" becomes the link to the alias that sends the next one; the link behind
    // the last order is cut off again below.
    std::string lastLink;
    for (int i = 0; i < kMaxOccurrences; ++i) {
        const auto p = positionOf(".", orderText);
        if (p == 0)
            break;
        lastLink = chainLink(i);
        deleteFrom(orderText, p, 2);
        insertAt(orderText, lastLink, p);
    }
    std::string binds;
    if (!orderText.empty()) {
        binds += "bind " + keys.orders + " \"say_team " + orderText;
        binds.resize(binds.size() - std::min(binds.size(), lastLink.size()));
        binds += "\"\n";
    }
    if (!keys.help.empty())
        binds += "bind " + keys.help + " teamhelp\n";
    if (!keys.accompany.empty())
        binds += "bind " + keys.accompany + " teamaccompany\n";
    return binds;
}

Refusal storeOrderBinds(WizardState& state, std::string_view orderText,
                        std::string_view finishedOrders, const OrderKeys& keys, bool tourney) {
    if (keys.orders.empty() && !orderText.empty())
        return std::string(kKeyNeeded);
    if (auto r = checkConsoleWord("The team-orders key", keys.orders))
        return r;
    if (auto r = checkConsoleWord("The key to ask the team for help", keys.help))
        return r;
    if (auto r = checkConsoleWord("The key to ask the team to accompany you", keys.accompany))
        return r;
    state.orderBinds = orderBinds(std::string(finishedOrders), keys);
    state.teamModeMarker = tourney ? "tourney" : "";
    return std::nullopt;
}

} // namespace vexo
