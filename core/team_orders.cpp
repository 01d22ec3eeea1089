#include "team_orders.h"

#include <algorithm>

namespace vexo {
namespace {

constexpr std::array<OrderItem, kOrderItems> kItems{{
    {"S&hotgun", "Shotgun", "Shotgun1", "Shotgun2"},
    {"&Super Shotgun", "Super Shotgun", "SuperShotgun1", "SuperShotgun2"},
    {"&Machinegun", "Machinegun", "Machinegun1", "Machinegun2"},
    {"&Chaingun", "Chaingun", "Chaingun1", "Chaingun2"},
    {"&Grenade Launcher", "Grenade Launcher", "GrenadeLauncher1", "GrenadeLauncher2"},
    {"&Rocket Launcher", "Rocket Launcher", "RocketLauncher1", "RocketLauncher2"},
    {"H&yperblaster", "Hyperblaster", "Hyperblaster1", "Hyperblaster2"},
    {"R&ailgun", "Railgun", "Railgun1", "Railgun2"},
    {"&BFG10K", "BFG10K", "BFG10K1", "BFG10K2"},
    {"Ammo &Pack", "Ammo Pack", "AmmoPack1", "AmmoPack2"},
    {"&Quad Damage", "Quad Damage", "QuadDamage1", "QuadDamage2"},
    {"&Invulnerability", "Invulnerability", "Invulnerability1", "Invulnerability2"},
}};

} // namespace

const std::array<OrderItem, kOrderItems>& orderItems() {
    return kItems;
}

const OrderItem* orderItemByName(std::string_view name) {
    const auto it = std::find_if(kItems.begin(), kItems.end(),
                                 [&](const OrderItem& i) { return i.name == name; });
    return it == kItems.end() ? nullptr : &*it;
}

void OrderComposer::reset(const Captions& team) {
    members_ = team;
    accompany_ = team;
    toMemberStep();
}

bool OrderComposer::chooseMember(int entry) {
    auto& caption = members_[idx(entry)];
    if (orderStep_ || caption.empty())
        return false;
    text_ += caption;
    caption.clear();
    for (int k = 1; k <= 9; ++k)
        accompanyEnabled_[idx(k)] = k != entry;
    orderStep_ = true;
    return true;
}

bool OrderComposer::chooseItem(OrderKind kind, int item) {
    if (!orderStep_)
        return false;
    const auto& it = kItems.at(static_cast<std::size_t>(item - 1));
    text_.append(kind == OrderKind::Defend ? " defend the " : " camp near the ");
    text_.append(it.name).append(".\n");
    toMemberStep();
    return true;
}

bool OrderComposer::chooseAccompany(int entry) {
    const auto& caption = accompany_[idx(entry)];
    if (!orderStep_ || !accompanyEnabled_[idx(entry)] || caption.empty())
        return false;
    text_.append(" accompany ").append(caption).append(".\n");
    toMemberStep();
    return true;
}

void OrderComposer::clear(const Captions& team) {
    text_.clear();
    reset(team);
}

std::string OrderComposer::finishedOrders() const {
    if (!orderStep_)
        return text_;
    const auto lastEnd = text_.rfind('\n');
    return lastEnd == std::string::npos ? std::string() : text_.substr(0, lastEnd + 1);
}

} // namespace vexo
