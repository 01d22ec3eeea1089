// SPDX-License-Identifier: GPL-3.0-or-later
#include "order_binds.h"

#include "result_printers.h"
#include "team_orders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vexo;

// Looks a bot up by its display name and throws with that name when the catalogue has none, so a
// mistyped name stops the test instead of dereferencing a null pointer.
const Bot& bot(std::string_view name) {
    const Bot* b = botByDisplayName(name);
    if (b == nullptr)
        throw std::invalid_argument(std::string(name));
    return *b;
}

// "Member:defend:Item", "Member:camp:Item" or "Member:accompany:Other", in display names.
Order order(const std::string& text) {
    // Splits at the first two colons, which works because no display name or item name used here
    // holds a colon: for "Zero:defend:Railgun" first is 4, second is 11, kind is the 6 characters
    // "defend" and what is "Railgun".
    const auto first = text.find(':');
    const auto second = text.find(':', first + 1);
    const std::string kind = text.substr(first + 1, second - first - 1);
    const std::string what = text.substr(second + 1);
    const Bot* member = &bot(text.substr(0, first));
    // Only an accompany order names a second bot and no item; every other kind names an item and
    // no bot, and any kind word other than "accompany" or "defend" is read as camp.
    if (kind == "accompany")
        return {member, OrderKind::Accompany, nullptr, &bot(what)};
    return {member, kind == "defend" ? OrderKind::Defend : OrderKind::Camp, orderItemByName(what),
            nullptr};
}

// Keeps the texts in their given order, which is the order in which the binds chain the orders.
TeamOrders teamOrders(std::initializer_list<std::string> texts, OrderKeys keys) {
    TeamOrders t;
    for (const auto& s : texts)
        t.orders.push_back(order(s));
    t.keys = std::move(keys);
    return t;
}

// The chat word is not always the first word of the name: "Demigoddess" is "omicron", "Number 9"
// is "no9" and "Grenade Launcher" is "gl".
TEST(OrderChat, NamesBotsByCharacterAndItemsByTheirWord) {
    struct Case {
        const char* display;
        const char* word;
    };
    const Case bots[] = {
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
        {"player", "player"},
    };
    // Every bot is checked both as the member given the order and as the bot to accompany, so one
    // word serves in both places.
    for (const auto& b : bots) {
        SCOPED_TRACE(b.display);
        EXPECT_EQ(orderChat(order(std::string(b.display) + ":camp:Railgun")),
                  std::string(b.word) + " camp near the railgun");
        EXPECT_EQ(orderChat(order(std::string("Zero:accompany:") + b.display)),
                  std::string("zero accompany ") + b.word);
    }
    const Case items[] = {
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
    };
    for (const auto& i : items) {
        SCOPED_TRACE(i.display);
        EXPECT_EQ(orderChat(order(std::string("Zero:defend:") + i.display)),
                  std::string("zero defend the ") + i.word);
    }
}

// Each name here holds or begins with another name, as "Shotgun Messiah" holds "Shotgun" and
// "Bytebaron" begins with "Byte", so each must map to its own word and not to a shorter name
// inside it.
TEST(OrderChat, NamesThatHoldOtherNames) {
    EXPECT_EQ(orderChat(order("Shotgun Messiah:camp:Shotgun")), "messiah camp near the shotgun");
    EXPECT_EQ(orderChat(order("Shotgun Messiah:defend:Super Shotgun")),
              "messiah defend the super shotgun");
    EXPECT_EQ(orderChat(order("Bytebaron:accompany:Byte")), "bytebaron accompany byte");
    EXPECT_EQ(orderChat(order("Byte:accompany:Bytebaron")), "byte accompany bytebaron");
    EXPECT_EQ(orderChat(order("Quad Bitch:camp:Quad Damage")), "bitch camp near the quad");
    // orderLine keeps the full display names and ends with a full stop, where orderChat uses the
    // short words.
    EXPECT_EQ(orderLine(order("Quad Bitch:accompany:Adrenaline Hunk")),
              "Quad Bitch accompany Adrenaline Hunk.");
}

// The first order goes on the orders key and ends with " ; mess0", which runs the alias holding
// the second order; the last alias ends the chain with no " ; ". The help and accompany keys each
// get a single bind.
TEST(OrderBinds, TheWorkedExample) {
    EXPECT_EQ(orderBinds(teamOrders({"Adrenaline Hunk:defend:Rocket Launcher",
                                     "Quad Bitch:accompany:Adrenaline Hunk"},
                                    {"o", "h", "j"})),
              "bind o \"say_team hunk defend the rl ; mess0\"\n"
              "alias mess0 \"say_team bitch accompany hunk\"\n"
              "bind h teamhelp\n"
              "bind j teamaccompany\n");
}

// With a single order no alias is written, and empty help and accompany keys add no lines.
TEST(OrderBinds, OneOrderHasNoChain) {
    EXPECT_EQ(orderBinds(teamOrders({"Shotgun Messiah:camp:Shotgun"}, {"o", "", ""})),
              "bind o \"say_team messiah camp near the shotgun\"\n");
}

// The expected binds in SevenOrdersPerPress follow these orders line by line, so their order
// matters.
const std::string kNineOrders[] = {
    "Adrenaline Hunk:defend:Shotgun",  "Bytebaron:camp:Super Shotgun",
    "Luuzr:defend:Machinegun",         "player:camp:Chaingun",
    "Thraxus:defend:Grenade Launcher", "Steroid Stud:camp:Hyperblaster",
    "Demigoddess:defend:BFG10K",       "Laura Craft:accompany:Adrenaline Hunk",
    "Maxine:camp:Invulnerability",
};

// The first `n` of the nine orders, bound to KP_ENTER, with F12 to ask the team to accompany.
TeamOrders firstOrders(std::size_t n) {
    TeamOrders t;
    for (std::size_t k = 0; k < n; ++k)
        t.orders.push_back(order(kNineOrders[k]));
    t.keys = {"KP_ENTER", "", "F12"};
    return t;
}

// The lines of the first six orders, the same however many follow.
const std::string kFirstSix =
    "bind KP_ENTER \"say_team hunk defend the shotgun ; mess0\"\n"
    "alias mess0 \"say_team bytebaron camp near the super shotgun ; mess1\"\n"
    "alias mess1 \"say_team luuzr defend the machinegun ; mess2\"\n"
    "alias mess2 \"say_team player camp near the chaingun ; mess3\"\n"
    "alias mess3 \"say_team thraxus defend the gl ; mess4\"\n"
    "alias mess4 \"say_team stud camp near the hyperblaster ; mess5\"\n";

// The game runs at most seven team chat lines of one key press. Up to seven orders chain through
// their aliases; with more, the seventh order rebinds the key to the rest, and the last rebinds
// it to an alias that starts again at the first.
TEST(OrderBinds, SevenOrdersPerPress) {
    struct Case {
        std::size_t orders;
        std::string rest;
    };
    // With 8 orders the first press runs the bind and mess0 to mess5, orders 1 to 7, and mess5
    // rebinds the key to mess6; the second press runs order 8 and rebinds to mess8, which repeats
    // order 1 and chains into mess0, so the third press starts over. With 8 orders no mess7 is
    // written, and the restart alias is mess8 for both 8 and 9.
    const Case cases[] = {
        {7, "alias mess5 \"say_team omicron defend the bfg\"\n"},
        {8, "alias mess5 \"say_team omicron defend the bfg ; bind KP_ENTER mess6\"\n"
            "alias mess6 \"say_team laura accompany hunk ; bind KP_ENTER mess8\"\n"
            "alias mess8 \"say_team hunk defend the shotgun ; mess0\"\n"},
        {9, "alias mess5 \"say_team omicron defend the bfg ; bind KP_ENTER mess6\"\n"
            "alias mess6 \"say_team laura accompany hunk ; mess7\"\n"
            "alias mess7 \"say_team maxine camp near the invulnerability ; bind KP_ENTER mess8\"\n"
            "alias mess8 \"say_team hunk defend the shotgun ; mess0\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.orders) + " orders");
        const TeamOrders t = firstOrders(c.orders);
        // The help key is empty, so the accompany bind directly follows the orders.
        EXPECT_EQ(orderBinds(t), kFirstSix + c.rest + "bind F12 teamaccompany\n");
        // pressTwiceNote gives no note for up to seven orders and, for more, a note naming the
        // orders key as it was given.
        if (c.orders <= 7)
            EXPECT_FALSE(pressTwiceNote(t));
        else
            EXPECT_EQ(pressTwiceNote(t),
                      "Quake II sends at most seven team orders per key press: press KP_ENTER "
                      "once for orders 1 to 7 and again for the rest.");
    }
}

// orderBinds writes the help and accompany binds even with no orders and does not refuse one key
// given twice: the "h"/"h" row binds h twice with teamaccompany last, a pair that launchOrders
// refuses in RefusesAKeyBoundTwice.
TEST(OrderBinds, OptionalBindsWithoutOrders) {
    struct Case {
        OrderKeys keys;
        const char* expected;
    };
    const Case cases[] = {
        {{"", "", ""}, ""},
        {{"o", "", ""}, ""}, // a key but no orders: no bind line
        {{"", "h", ""}, "bind h teamhelp\n"},
        {{"", "", "j"}, "bind j teamaccompany\n"},
        {{"o", "h", "j"}, "bind h teamhelp\nbind j teamaccompany\n"},
        {{"", "h", "h"}, "bind h teamhelp\nbind h teamaccompany\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.orders + "/" + c.keys.help + "/" + c.keys.accompany);
        // The orders list is empty here, so the orders key, whatever it is, produces no line.
        EXPECT_EQ(orderBinds({{}, c.keys, false}), c.expected);
    }
}

// Only the first three captions name bots; the launch tests choose among those three by position
// counted from 1.
const OrderComposer::Captions kTeam{
    "Adrenaline Hunk", "Quad Bitch", "Zero", "", "", "", "", "", ""};

// The worked example composed on the orders page.
OrderComposer exampleOrders() {
    // Each chooseItem or chooseAccompany call gives its order to the member chosen just before it:
    // member 1 defends item 6, which comes out as "hunk defend the rl", and member 2 accompanies
    // member 1, "bitch accompany hunk".
    OrderComposer c(kTeam);
    c.chooseMember(1);
    c.chooseItem(OrderKind::Defend, 6);
    c.chooseMember(2);
    c.chooseAccompany(1);
    return c;
}

// The result carries the composed orders, the three keys and the tourney flag unchanged; with
// nothing composed and no keys it still succeeds and binds nothing.
TEST(LaunchOrders, StoresTheOrdersKeysAndTourneyChoice) {
    const auto r = launchOrders(exampleOrders(), {"o", "h", "j"}, true);
    ASSERT_TRUE(r) << r.message();
    EXPECT_EQ(r->orders, exampleOrders().orders());
    EXPECT_EQ(r->keys, (OrderKeys{"o", "h", "j"}));
    EXPECT_TRUE(r->tourney);

    const auto none = launchOrders(OrderComposer(kTeam), {"", "", ""}, false);
    ASSERT_TRUE(none);
    EXPECT_EQ(orderBinds(*none), "");
    EXPECT_FALSE(none->tourney);
}

TEST(LaunchOrders, OrdersNeedAKey) {
    // Composed orders with an empty orders key are refused even though the help and accompany keys
    // are given.
    const auto r = launchOrders(exampleOrders(), {"", "h", "j"}, true);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.message(), "A key needs to be bound to the team-orders!");

    // A member chosen without an order is something composed, too.
    OrderComposer lone(kTeam);
    ASSERT_TRUE(lone.chooseMember(1));
    // The lone member has no order, yet an empty orders key is still refused; with a key the same
    // composition succeeds and binds only the help key, as AMemberChosenWithoutAnOrderIsLeftOut
    // shows.
    EXPECT_FALSE(launchOrders(lone, {"", "h", ""}, false));
}

TEST(LaunchOrders, RefusesKeysTheGameDoesNotKnow) {
    // Refused are blanks, a semicolon, control and non-ASCII bytes, F13, F0 and F01 while F1 and
    // F12 pass, JOY5 while JOY4 passes, AUX33 while AUX32 passes, doubled or misspelt names, a
    // bare MOUSE and a trailing blank.
    const std::string bad[] = {"a b",    "o;quit", "\t",   "\n",     "\xE9",  "\x7f",
                               "F13",    "F0",     "F01",  "JOY5",   "AUX33", "oo",
                               "ENTERR", "MOUSE",  "KP_6", "KEY_F1", "F1 "};
    for (const std::string& key : bad) {
        SCOPED_TRACE(::testing::PrintToString(key));
        const auto orders = launchOrders(exampleOrders(), {key, "h", "j"}, false);
        // Each bad key is tried in each of the three fields, with orders composed only when the
        // orders key is the bad one, so nothing else can cause the refusal.
        const auto help = launchOrders(OrderComposer(kTeam), {"", key, ""}, false);
        const auto accompany = launchOrders(OrderComposer(kTeam), {"o", "h", key}, false);
        // ASSERT ends the whole test, not just this key, on the first key that any field accepts.
        ASSERT_TRUE(!orders && !help && !accompany);
        // Each message names its own field.
        EXPECT_NE(orders.message(), help.message());
        EXPECT_NE(help.message(), accompany.message());
        EXPECT_NE(orders.message(), accompany.message());
        EXPECT_NE(help.message().find("help"), std::string::npos) << help.message();
        EXPECT_NE(accompany.message().find("accompany"), std::string::npos) << accompany.message();
        EXPECT_NE(orders.message().find("not a key the game knows"), std::string::npos);
        // Every character of the message must be printable ASCII, so the tab, newline, \xE9 and
        // \x7f keys must appear escaped; whichever way char is signed, a byte of 0x80 or above
        // fails one of the two bounds.
        for (const char c : orders.message())
            EXPECT_TRUE(c >= ' ' && c < 0x7f) << "the message shows the key escaped";
    }
    // Accepted keys in either letter case and single punctuation characters; each is tried alone
    // with the other two fields empty, so no duplicate-key check can refuse it.
    for (const char* key : {"o", "O", "KP_ENTER", "kp_enter", "F12", "f1", "MOUSE2", "JOY4", "AUX5",
                            "AUX32", "SEMICOLON", "Tab", "[", "\\", "'", "=", "*", "/"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(launchOrders(exampleOrders(), {key, "", ""}, false));
        EXPECT_TRUE(launchOrders(OrderComposer(kTeam), {"", key, ""}, false));
        EXPECT_TRUE(launchOrders(OrderComposer(kTeam), {"", "", key}, false));
    }
}

// A key bound twice keeps its last bind: the orders, or the call for help, would be lost.
TEST(LaunchOrders, RefusesAKeyBoundTwice) {
    struct Case {
        OrderKeys keys;
        const char* message;
    };
    // Each message quotes the second key of the clashing pair as it was typed and names the field
    // it clashes with; "F1" and "f1" clash because the comparison ignores letter case.
    const Case cases[] = {
        {{"o", "o", ""},
         "The key to ask the team for help \"o\" is also the team-orders key: give each its own "
         "key."},
        {{"F1", "h", "f1"},
         "The key to ask the team to accompany you \"f1\" is also the team-orders key: give each "
         "its own key."},
        {{"o", "h", "h"},
         "The key to ask the team to accompany you \"h\" is also the key to ask the team for "
         "help: give each its own key."},
    };
    for (const auto& c : cases) {
        const auto r = launchOrders(exampleOrders(), c.keys, false);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.message(), c.message);
    }
    // Without orders the orders key binds nothing.
    EXPECT_TRUE(launchOrders(OrderComposer(kTeam), {"h", "h", ""}, false));
    // The game receives a letter key as its lower-case letter, with Shift or without.
    EXPECT_EQ(launchOrders(exampleOrders(), {"o", "O", ""}, false).message(),
              "The key to ask the team for help \"O\" is also the team-orders key: give each its "
              "own key.");
}

// The game looks a bind up by the key it receives before Shift, a lower-case letter.
TEST(OrderBinds, LettersAreBoundInLowerCase) {
    // Upper-case letter keys come out lower-case in every bind, including the rebind an alias
    // writes when there are more than seven orders.
    EXPECT_EQ(orderBinds(teamOrders({"Adrenaline Hunk:defend:Rocket Launcher"}, {"O", "H", "J"})),
              "bind o \"say_team hunk defend the rl\"\n"
              "bind h teamhelp\n"
              "bind j teamaccompany\n");
    // orderBinds takes nine identical orders, and with nine the seventh order's alias rebinds the
    // key to mess6.
    auto nine = teamOrders({}, {"Q", "", ""});
    for (int i = 0; i < 9; ++i)
        nine.orders.push_back(order("Adrenaline Hunk:camp:Quad Damage"));
    const std::string binds = orderBinds(nine);
    // No " Q" anywhere means neither a bind line nor a rebind inside an alias kept the upper-case
    // key; the chat words are lower-case, so they cannot hold it either.
    EXPECT_EQ(binds.find(" Q"), std::string::npos) << binds;
    EXPECT_NE(binds.find("bind q mess6"), std::string::npos) << binds;
}

// `n` orders composed on the orders page for a team of nine.
OrderComposer ordersOfNine(int n) {
    OrderComposer c({"Adrenaline Hunk", "Quad Bitch", "Zero", "Byte", "Trash", "Luuzr", "Maxine",
                     "Reaper", "Thraxus"});
    for (int k = 1; k <= n; ++k) {
        c.chooseMember(k);
        c.chooseItem(OrderKind::Camp, k);
    }
    return c;
}

// Each notch of the wheel is a press: two within one packet of the client carry both presses'
// orders, and with eight or nine orders that is more than the game runs of a packet.
TEST(LaunchOrders, RefusesTheWheelForMoreOrdersThanOnePressSends) {
    // Both letter cases of the wheel names are checked; seven orders fit one press and are
    // accepted, while 8 and 9 are refused with a message quoting the key as given.
    for (const char* wheel : {"MWHEELUP", "mwheeldown"}) {
        for (int n : {1, 7, 8, 9}) {
            SCOPED_TRACE(std::string(wheel) + ", " + std::to_string(n) + " orders");
            const auto r = launchOrders(ordersOfNine(n), {wheel, "", ""}, false);
            if (n <= 7) {
                EXPECT_TRUE(r) << r.message();
                continue;
            }
            ASSERT_FALSE(r);
            EXPECT_EQ(r.message(),
                      "The team-orders key \"" + std::string(wheel) +
                          "\" is a notch of the mouse wheel: two notches can reach the game in "
                          "one packet, and with 8 or 9 orders it would then lose orders 8 and 9. "
                          "Give another key, or at most 7 orders.");
        }
    }
    // The help and accompany keys send one line each.
    EXPECT_TRUE(launchOrders(ordersOfNine(9), {"o", "MWHEELUP", "MWHEELDOWN"}, false));
}

// What the player must know of the orders key before the match: a second press for the orders
// past the seventh, and a key the game repeats while it is held.
TEST(OrdersKeyNote, SaysWhatPressingOrHoldingTheKeyDoes) {
    // PGUP, PGDN, their keypad forms, BACKSPACE and Pause get the held note in any letter case
    // while KP_UPARROW and HOME do not; both notes are joined by a space with the twice note
    // first, and with no orders there is no note even for PGUP.
    const std::string twice = "Quake II sends at most seven team orders per key press: press PGUP "
                              "once for orders 1 to 7 and again for the rest.";
    const auto held = [](const std::string& key) {
        return "The game repeats " + key +
               " while it is held: holding it down sends the orders again and again, so press it "
               "briefly.";
    };
    struct Case {
        std::string key;
        int orders;
        std::string note; // "" for none
    };
    const Case cases[] = {
        {"o", 9,
         "Quake II sends at most seven team orders per key press: press o once for "
         "orders 1 to 7 and again for the rest."},
        {"o", 2, ""},
        {"PGUP", 0, ""},
        {"PGUP", 1, held("PGUP")},
        {"PGUP", 8, twice + " " + held("PGUP")},
        {"pgdn", 3, held("pgdn")},
        {"KP_PGUP", 3, held("KP_PGUP")},
        {"kp_pgdn", 3, held("kp_pgdn")},
        {"BACKSPACE", 3, held("BACKSPACE")},
        {"Pause", 3, held("Pause")},
        {"KP_UPARROW", 3, ""},
        {"HOME", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + ", " + std::to_string(c.orders) + " orders");
        const auto orders = launchOrders(ordersOfNine(c.orders), {c.key, "", ""}, false);
        ASSERT_TRUE(orders) << orders.message();
        EXPECT_EQ(ordersKeyNote(*orders).value_or(""), c.note);
    }
}

TEST(LaunchOrders, AMemberChosenWithoutAnOrderIsLeftOut) {
    OrderComposer c = exampleOrders();
    ASSERT_TRUE(c.chooseMember(3)); // Zero, no order
    const auto r = launchOrders(c, {"o", "", ""}, false);
    ASSERT_TRUE(r);
    // Zero's lack of an order leaves the binds exactly as for the worked example, with the empty
    // help key adding nothing.
    EXPECT_EQ(orderBinds(*r), "bind o \"say_team hunk defend the rl ; mess0\"\n"
                              "alias mess0 \"say_team bitch accompany hunk\"\n");

    OrderComposer lone(kTeam);
    ASSERT_TRUE(lone.chooseMember(1));
    const auto alone = launchOrders(lone, {"o", "h", ""}, true);
    ASSERT_TRUE(alone);
    // Only the help bind remains, and the tourney flag passes through even when no order is bound.
    EXPECT_EQ(orderBinds(*alone), "bind h teamhelp\n");
    EXPECT_TRUE(alone->tourney);
}

} // namespace
