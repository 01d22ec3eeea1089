// SPDX-License-Identifier: GPL-3.0-or-later
#include "team_orders.h"

#include "result_printers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;
using Captions = OrderComposer::Captions;

// Nine caption slots per team, one per menu entry. Empty strings are blank entries, and only slots
// 1 to 3 are filled here.
const Captions kTeamA{"Adrenaline Hunk", "Quad Bitch", "Zero", "", "", "", "", "", ""};
const Captions kTeamB{"Byte", "Trash", "", "", "", "", "", "", ""};

// Item numbers as chooseItem takes them, from 1 for Shotgun to 12 for Invulnerability, in the
// order of orderItems().
enum Item {
    Shotgun = 1,
    SuperShotgun,
    Machinegun,
    Chaingun,
    GrenadeLauncher,
    RocketLauncher,
    Hyperblaster,
    Railgun,
    Bfg,
    AmmoPack,
    QuadDamage,
    Invulnerability
};

// The composer alternates two steps. Choosing a member opens the order menus, and a completed
// order returns to the member menu.
void expectMemberStep(const OrderComposer& c) {
    EXPECT_TRUE(c.teamMemberMenuEnabled());
    EXPECT_FALSE(c.orderMenusEnabled());
}

void expectOrderStep(const OrderComposer& c) {
    EXPECT_FALSE(c.teamMemberMenuEnabled());
    EXPECT_TRUE(c.orderMenusEnabled());
}

// Each item has a menu caption whose & marks the accelerator letter, a name used in order text,
// and a short chat word.
TEST(OrderItems, CaptionsNamesAndChatWords) {
    struct Row {
        const char* caption;
        const char* name;
        const char* chatWord;
    };
    const Row expected[12] = {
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
    };
    const auto& items = orderItems();
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(items[i].caption, expected[i].caption);
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_EQ(items[i].chatWord, expected[i].chatWord);
        // orderItemByName returns a pointer into the same table that orderItems() exposes.
        EXPECT_EQ(orderItemByName(expected[i].name), &items[i]);
    }
    // Lookup is by exact name, so another letter case, the caption with its & or an empty name
    // finds nothing.
    EXPECT_EQ(orderItemByName("rocket launcher"), nullptr);
    EXPECT_EQ(orderItemByName("&Rocket Launcher"), nullptr);
    EXPECT_EQ(orderItemByName(""), nullptr);
}

// A new composer has no text, waits for a member, and shows caption k-1 at entry k in both menus.
TEST(OrderComposer, StartsInTheMemberStepWithTheTeamsNames) {
    const OrderComposer c(kTeamA);
    EXPECT_EQ(c.orderText(), "");
    expectMemberStep(c);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.memberCaption(k), kTeamA[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(c.accompanyCaption(k), kTeamA[static_cast<std::size_t>(k - 1)]);
    }
}

TEST(OrderComposer, ComposesADefendAndAnAccompanyOrder) {
    OrderComposer c(kTeamA);
    EXPECT_TRUE(c.chooseMember(1));
    // A chosen member shows in the text without a line ending until the order is complete.
    EXPECT_EQ(c.orderText(), "Adrenaline Hunk");
    expectOrderStep(c);
    // Completing the order adds "defend the <item name>." with a line ending and returns to the
    // member step.
    EXPECT_TRUE(c.chooseItem(OrderKind::Defend, RocketLauncher));
    expectMemberStep(c);
    EXPECT_TRUE(c.chooseMember(2));
    EXPECT_TRUE(c.chooseAccompany(1));
    EXPECT_EQ(
        c.orderText(),
        "Adrenaline Hunk defend the Rocket Launcher.\nQuad Bitch accompany Adrenaline Hunk.\n");
    expectMemberStep(c);
    // Members who already have an order get a blank caption in the member menu but stay in the
    // accompany menu.
    EXPECT_EQ(c.memberCaption(1), "");
    EXPECT_EQ(c.memberCaption(2), "");
    EXPECT_EQ(c.memberCaption(3), "Zero");
    EXPECT_EQ(c.accompanyCaption(1), "Adrenaline Hunk") << "a member with an order can be followed";
    EXPECT_FALSE(c.unfinished());
    ASSERT_EQ(c.orders().size(), 2u);
    // An accompany order stores no item and points to the bot being followed.
    EXPECT_EQ(c.orders()[1], (Order{botByDisplayName("Quad Bitch"), OrderKind::Accompany, nullptr,
                                    botByDisplayName("Adrenaline Hunk")}));
}

// Only the chosen member's own accompany entry is disabled. Blank entries stay enabled, but
// choosing them fails and leaves the composer in the order step.
TEST(OrderComposer, DisablesOnlyTheChosenMembersOwnAccompanyEntry) {
    OrderComposer c(kTeamA);
    EXPECT_TRUE(c.chooseMember(2));
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.accompanyEnabled(k), k != 2) << "blank entries are enabled too";
    }
    EXPECT_FALSE(c.chooseAccompany(2)) << "nobody accompanies himself";
    EXPECT_FALSE(c.chooseAccompany(5)) << "a blank entry does nothing";
    EXPECT_EQ(c.orderText(), "Quad Bitch");
    expectOrderStep(c);

    // Quad Bitch accompanies Zero. Choosing Zero next moves the disabled entry to 3, so a followed
    // bot can still get an order.
    EXPECT_TRUE(c.chooseAccompany(3));
    EXPECT_TRUE(c.chooseMember(3));
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.accompanyEnabled(k), k != 3);
    }
}

// Every chooser returns false and changes nothing when its menu is disabled or its entry is blank.
TEST(OrderComposer, DisabledMenusAndBlankEntriesDoNothing) {
    OrderComposer c(kTeamA);
    EXPECT_FALSE(c.chooseMember(4)) << "blank member entry";
    EXPECT_FALSE(c.chooseItem(OrderKind::Defend, Shotgun)) << "no member chosen yet";
    EXPECT_FALSE(c.chooseItem(OrderKind::Camp, Shotgun));
    EXPECT_FALSE(c.chooseAccompany(1));
    EXPECT_EQ(c.orderText(), "");
    expectMemberStep(c);

    EXPECT_TRUE(c.chooseMember(3));
    EXPECT_FALSE(c.chooseMember(1)) << "the member menu is disabled during an order";
    EXPECT_EQ(c.orderText(), "Zero");
    EXPECT_EQ(c.memberCaption(1), "Adrenaline Hunk");
}

TEST(OrderComposer, EveryItemHasItsDefendAndCampTail) {
    const char* const names[12] = {"Shotgun",      "Super Shotgun",    "Machinegun",
                                   "Chaingun",     "Grenade Launcher", "Rocket Launcher",
                                   "Hyperblaster", "Railgun",          "BFG10K",
                                   "Ammo Pack",    "Quad Damage",      "Invulnerability"};
    for (int item = 1; item <= 12; ++item) {
        SCOPED_TRACE(names[item - 1]);
        // Uses a fresh composer per item: Zero defends it, then Hunk camps near it. Both lines use
        // the item's name, not its chat word.
        OrderComposer c(kTeamA);
        ASSERT_TRUE(c.chooseMember(3));
        ASSERT_TRUE(c.chooseItem(OrderKind::Defend, item));
        ASSERT_TRUE(c.chooseMember(1));
        ASSERT_TRUE(c.chooseItem(OrderKind::Camp, item));
        EXPECT_EQ(c.orderText(), std::string("Zero defend the ") + names[item - 1] +
                                     ".\nAdrenaline Hunk camp near the " + names[item - 1] + ".\n");
    }
}

TEST(OrderComposer, NineOrdersUseUpEveryMember) {
    const Captions nine{"Adrenaline Hunk", "Bytebaron",   "Luuzr",       "player", "Thraxus",
                        "Steroid Stud",    "Demigoddess", "Laura Craft", "Maxine"};
    OrderComposer c(nine);
    // Member 1 camps near the Railgun and members 2 to 9 accompany member 1, so every member gets
    // an order.
    for (int k = 1; k <= 9; ++k) {
        ASSERT_TRUE(c.chooseMember(k));
        ASSERT_TRUE(k == 1 ? c.chooseItem(OrderKind::Camp, Railgun) : c.chooseAccompany(1));
    }
    EXPECT_EQ(c.orderText(), "Adrenaline Hunk camp near the Railgun.\n"
                             "Bytebaron accompany Adrenaline Hunk.\n"
                             "Luuzr accompany Adrenaline Hunk.\n"
                             "player accompany Adrenaline Hunk.\n"
                             "Thraxus accompany Adrenaline Hunk.\n"
                             "Steroid Stud accompany Adrenaline Hunk.\n"
                             "Demigoddess accompany Adrenaline Hunk.\n"
                             "Laura Craft accompany Adrenaline Hunk.\n"
                             "Maxine accompany Adrenaline Hunk.\n");
    // With all nine used up, every member caption is blank and no member can be chosen.
    for (int k = 1; k <= 9; ++k) {
        EXPECT_EQ(c.memberCaption(k), "");
        EXPECT_FALSE(c.chooseMember(k));
    }
    expectMemberStep(c);
}

TEST(OrderComposer, ATeamWithoutBotsAllowsNoOrder) {
    // With all nine slots blank, no member can be chosen, so the composer stays in the member step
    // with no text.
    OrderComposer c(Captions{});
    for (int k = 1; k <= 9; ++k)
        EXPECT_FALSE(c.chooseMember(k));
    EXPECT_EQ(c.orderText(), "");
    expectMemberStep(c);
}

TEST(OrderComposer, ClearStartsOverWithTheRosterOfTheTeamNowChosen) {
    OrderComposer c(kTeamA);
    ASSERT_TRUE(c.chooseMember(1));
    ASSERT_TRUE(c.chooseItem(OrderKind::Camp, QuadDamage));
    ASSERT_TRUE(c.chooseMember(3)); // chosen, no order yet
    // clear drops finished orders and the pending member and reloads the captions it is given.
    c.clear(kTeamA);
    EXPECT_EQ(c.orderText(), "");
    expectMemberStep(c);
    EXPECT_EQ(c.memberCaption(1), "Adrenaline Hunk");
    EXPECT_EQ(c.memberCaption(3), "Zero");
    EXPECT_FALSE(c.accompanyEnabled(3)) << "the accompany flags wait for the next member";

    // Clearing with team B's captions swaps both menus to team B, and later orders name its bots.
    c.clear(kTeamB);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(c.memberCaption(k), kTeamB[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(c.accompanyCaption(k), kTeamB[static_cast<std::size_t>(k - 1)]);
    }
    EXPECT_TRUE(c.chooseMember(2));
    EXPECT_TRUE(c.chooseAccompany(1));
    EXPECT_EQ(c.orderText(), "Trash accompany Byte.\n");
}

TEST(OrderComposer, AMemberWithoutAnOrderIsNoOrder) {
    OrderComposer c(kTeamA);
    ASSERT_TRUE(c.chooseMember(1));
    ASSERT_TRUE(c.chooseItem(OrderKind::Defend, Bfg));
    ASSERT_TRUE(c.chooseMember(2));
    // The pending member's name trails the finished line. unfinished() reports it, while orders()
    // holds only complete orders.
    EXPECT_EQ(c.orderText(), "Adrenaline Hunk defend the BFG10K.\nQuad Bitch");
    EXPECT_TRUE(c.unfinished());
    ASSERT_EQ(c.orders().size(), 1u);
    // orderLine formats one order without the line ending.
    EXPECT_EQ(orderLine(c.orders()[0]), "Adrenaline Hunk defend the BFG10K.");

    OrderComposer only(kTeamA);
    ASSERT_TRUE(only.chooseMember(3));
    // A lone chosen member is unfinished, with no orders at all.
    EXPECT_TRUE(only.unfinished());
    EXPECT_TRUE(only.orders().empty());
}

} // namespace
