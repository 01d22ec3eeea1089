// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "catalogue.h"
#include "team_lineup.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

inline constexpr int kOrderItems = 12;
inline constexpr int kTeamEntries = 9; // a menu entry per roster slot of the player's team

struct OrderItem {
    std::string_view caption;  // the menu caption, with its access key
    std::string_view name;     // as the orders page shows it: "Rocket Launcher"
    std::string_view chatWord; // as the team chat says it: "rl"
};

const std::array<OrderItem, kOrderItems>& orderItems();
const OrderItem& orderItem(int item); // 1..12
// The item whose caption without "&" is `name`, or nullptr.
const OrderItem* orderItemByName(std::string_view name);

enum class OrderKind { Defend, Camp, Accompany };

// One member's order: defend or camp near an item, or accompany another member.
struct Order {
    const Bot* member = nullptr;
    OrderKind kind = OrderKind::Defend;
    const OrderItem* item = nullptr; // defend and camp
    const Bot* other = nullptr;      // accompany
    bool operator==(const Order&) const = default;
};

// "Quad Bitch accompany Adrenaline Hunk." as the orders page shows it.
std::string orderLine(const Order& order);
// "bitch accompany hunk" as the team chat says it: bots by their character names, items by
// their short words.
std::string orderChat(const Order& order);

// The order menus of page 5 and the orders composed with them. Members are picked by their
// entry (1..9); an entry's caption is a team member's name or empty. A member gives at most one
// order until "Clear"; nobody is told to accompany himself.
class OrderComposer {
public:
    using Captions = Roster;

    OrderComposer() = default;
    explicit OrderComposer(const Captions& team) { clear(team); }

    // Each returns false, and nothing happens, for a blank entry or a menu that is disabled.
    bool chooseMember(int entry);              // entry 1..9
    bool chooseItem(OrderKind kind, int item); // Defend or Camp, item 1..12
    bool chooseAccompany(int entry);           // entry 1..9
    // "Clear": no orders, every member of `team` choosable again.
    void clear(const Captions& team);

    // The finished orders, and whether a member was chosen without an order after them.
    const std::vector<Order>& orders() const { return orders_; }
    bool unfinished() const { return chosen_ != nullptr; }
    // What the order display shows: one finished order a line, then the chosen member's name.
    std::string orderText() const;

    const std::string& memberCaption(int entry) const { return members_[idx(entry)]; }
    const std::string& accompanyCaption(int entry) const { return accompany_[idx(entry)]; }
    bool accompanyEnabled(int entry) const { return accompanyEnabled_[idx(entry)]; }
    bool teamMemberMenuEnabled() const { return chosen_ == nullptr; }
    bool orderMenusEnabled() const {
        return chosen_ != nullptr;
    } // "&Defend", "&Accompany", "&Camp"

private:
    static std::size_t idx(int entry);
    bool finish(Order order);

    std::vector<Order> orders_;
    const Bot* chosen_ = nullptr;
    Captions members_;
    Captions accompany_;
    std::array<bool, kTeamEntries> accompanyEnabled_{true, true, true, true, true,
                                                     true, true, true, true};
};

} // namespace vexo
