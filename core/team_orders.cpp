// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_orders.h"

#include <algorithm>
#include <stdexcept>

namespace vexo {
namespace {

// Indexed from 0, while callers number items 1..12 and orderItem does the shift; the names are
// what orderItemByName matches, the chat words what orderChat uses.
constexpr std::array<OrderItem, kOrderItems> kItems{{
    {"S&hotgun", "Shotgun", "shotgun"},
    {"&Super Shotgun", "Super Shotgun", "super shotgun"},
    {"&Machinegun", "Machinegun", "machinegun"},
    {"&Chaingun", "Chaingun", "chaingun"},
    {"&Grenade Launcher", "Grenade Launcher", "gl"},
    {"&Rocket Launcher", "Rocket Launcher", "rl"},
    {"H&yperblaster", "Hyperblaster", "hyperblaster"},
    {"R&ailgun", "Railgun", "railgun"},
    {"&BFG10K", "BFG10K", "bfg"},
    {"Ammo &Pack", "Ammo Pack", "pack"},
    {"&Quad Damage", "Quad Damage", "quad"},
    {"&Invulnerability", "Invulnerability", "invulnerability"},
}};

// What follows the member in an order, with the item or the other member named by `name`.
std::string tail(const Order& order, std::string_view name) {
    // Only the kind chooses the wording; the caller decides whether `name` is a display name, item
    // name or chat word, so one tail serves both orderLine and orderChat.
    switch (order.kind) {
    case OrderKind::Defend:
        return " defend the " + std::string(name);
    case OrderKind::Camp:
        return " camp near the " + std::string(name);
    case OrderKind::Accompany:
        return " accompany " + std::string(name);
    }
    // Reached only for a kind outside the three enumerators, which gets an empty tail.
    return {};
}

} // namespace

const std::array<OrderItem, kOrderItems>& orderItems() {
    return kItems;
}

const OrderItem& orderItem(int item) {
    // Throws std::out_of_range outside 1..12; item 1 is kItems[0], the shotgun.
    if (item < 1 || item > kOrderItems)
        throw std::out_of_range("order item");
    return kItems[static_cast<std::size_t>(item - 1)];
}

const OrderItem* orderItemByName(std::string_view name) {
    // Linear search by exact name, letter case included.
    const auto it = std::find_if(kItems.begin(), kItems.end(),
                                 [&](const OrderItem& i) { return i.name == name; });
    return it == kItems.end() ? nullptr : &*it;
}

std::string orderLine(const Order& order) {
    // Accompany reads `other`, defend and camp read `item`; whichever one the kind needs is
    // dereferenced unchecked, so it must be set.
    const auto other =
        order.kind == OrderKind::Accompany ? order.other->displayName : order.item->name;
    return std::string(order.member->displayName) + tail(order, other) + ".";
}

std::string orderChat(const Order& order) {
    const auto other =
        order.kind == OrderKind::Accompany ? order.other->characterName : order.item->chatWord;
    return std::string(order.member->characterName) + tail(order, other);
}

std::size_t OrderComposer::idx(int entry) {
    // Maps menu entries 1..9 to indices 0..8 and throws std::out_of_range otherwise, so every
    // accessor rejects a bad entry the same way.
    if (entry < 1 || entry > kTeamEntries)
        throw std::out_of_range("order menu entry");
    return static_cast<std::size_t>(entry - 1);
}

void OrderComposer::clear(const Captions& team) {
    orders_.clear();
    chosen_ = nullptr;
    members_ = team;
    accompany_ = team;
}

bool OrderComposer::chooseMember(int entry) {
    auto& caption = members_[idx(entry)];
    const Bot* member = botByDisplayName(caption);
    // Refused while a member still awaits his order, or when the caption names no bot; a member
    // who already gave an order has a blank caption, which is what keeps him to one order until
    // clear.
    if (chosen_ != nullptr || member == nullptr)
        return false;
    chosen_ = member;
    // Blanking removes the member from the member menu only; the accompany menu keeps its own copy
    // of the names.
    caption.clear();
    // Only the chosen entry is disabled in the accompany menu: choosing entry 3 enables 1, 2 and
    // 4..9.
    for (int k = 1; k <= kTeamEntries; ++k)
        accompanyEnabled_[idx(k)] = k != entry;
    return true;
}

bool OrderComposer::chooseItem(OrderKind kind, int item) {
    if (kind == OrderKind::Accompany)
        return false;
    // orderItem runs before finish, so an item outside 1..12 throws even when no member is chosen.
    return finish({chosen_, kind, &orderItem(item), nullptr});
}

bool OrderComposer::chooseAccompany(int entry) {
    // accompany_ is never blanked, so a member stays choosable as a companion after giving his own
    // order.
    const Bot* other = botByDisplayName(accompany_[idx(entry)]);
    if (!accompanyEnabled_[idx(entry)] || other == nullptr)
        return false;
    return finish({chosen_, OrderKind::Accompany, nullptr, other});
}

bool OrderComposer::finish(Order order) {
    if (chosen_ == nullptr)
        return false;
    // Appending and resetting chosen_ together returns the composer to choosing a member.
    orders_.push_back(order);
    chosen_ = nullptr;
    return true;
}

std::string OrderComposer::orderText() const {
    std::string text;
    for (const Order& o : orders_)
        text += orderLine(o) + "\n";
    // An unfinished choice shows as the bare name, with no newline, after the finished lines.
    if (chosen_ != nullptr)
        text += chosen_->displayName;
    return text;
}

} // namespace vexo
