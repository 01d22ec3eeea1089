#pragma once
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr int kOrderItems = 12;

struct OrderItem {
    std::string_view caption;    // the menu caption, with its access key
    std::string_view name;       // the item as a chat line names it
    std::string_view defendName; // Shotgun1 .. Invulnerability1
    std::string_view campName;   // Shotgun2 .. Invulnerability2
};

const std::array<OrderItem, kOrderItems>& orderItems();
// The item whose caption without "&" is `name`, or nullptr.
const OrderItem* orderItemByName(std::string_view name);

enum class OrderKind { Defend, Camp };

// The order menus of page 5 and the orders composed with them. Members are picked by their
// entry (1..9); an entry's caption is a team member's name or empty.
class OrderComposer {
public:
    using Captions = std::array<std::string, 9>;

    OrderComposer() = default;
    explicit OrderComposer(const Captions& team) { reset(team); }

    // Sets the member and accompany captions from the roster of the player's team.
    void reset(const Captions& team);

    // Each returns false, and nothing happens, for a blank entry or a menu that is disabled.
    bool chooseMember(int entry);              // entry 1..9
    bool chooseItem(OrderKind kind, int item); // item 1..12
    bool chooseAccompany(int entry);           // entry 1..9
    void clear(const Captions& team);          // "Clear"

    const std::string& orderText() const { return text_; }
    // The composed orders without an unfinished last entry (a member chosen without an order).
    std::string finishedOrders() const;

    const std::string& memberCaption(int entry) const { return members_[idx(entry)]; }
    const std::string& accompanyCaption(int entry) const { return accompany_[idx(entry)]; }
    bool accompanyEnabled(int entry) const { return accompanyEnabled_[idx(entry)]; }
    bool teamMemberMenuEnabled() const { return !orderStep_; }
    bool orderMenusEnabled() const { return orderStep_; } // "&Defend", "&Accompany", "&Camp"

private:
    static std::size_t idx(int entry) {
        if (entry < 1 || entry > 9)
            throw std::out_of_range("order menu entry");
        return static_cast<std::size_t>(entry - 1);
    }
    void toMemberStep() { orderStep_ = false; }

    std::string text_;
    Captions members_;
    Captions accompany_;
    std::array<bool, 9> accompanyEnabled_{true, true, true, true, true, true, true, true, true};
    bool orderStep_ = false;
};

} // namespace vexo
