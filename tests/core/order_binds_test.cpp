#include "order_binds.h"

#include "team_orders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vexo;

const char* const kExampleOrders =
    "Adrenaline Hunk defend the Rocket Launcher.\nQuad Bitch accompany Adrenaline Hunk.\n";

TEST(OrderWords, ReplaceEveryDisplayText) {
    struct Rule {
        const char* display;
        const char* word;
    };
    const Rule rules[] = {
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
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.display);
        EXPECT_EQ(orderWords(std::string("Zero defend the ") + r.display + ".\n"),
                  std::string("zero defend the ") + r.word + ".\n");
    }
    EXPECT_EQ(orderWords("player camp near the Railgun.\n"), "player camp near the railgun.\n");
}

TEST(OrderWords, LongerNamesGoFirst) {
    EXPECT_EQ(orderWords(kExampleOrders), "hunk defend the rl.\nbitch accompany hunk.\n");
    EXPECT_EQ(orderWords("Shotgun Messiah camp near the Shotgun.\n"),
              "messiah camp near the shotgun.\n");
    EXPECT_EQ(orderWords("Shotgun Messiah defend the Super Shotgun.\n"),
              "messiah defend the super shotgun.\n");
    EXPECT_EQ(orderWords("Bytebaron accompany Byte.\nByte accompany Bytebaron.\n"),
              "bytebaron accompany byte.\nbyte accompany bytebaron.\n");
    EXPECT_EQ(orderWords("Quad Bitch camp near the Quad Damage.\n"), "bitch camp near the quad.\n");
}

TEST(OrderWords, ANameSpokenNineTimes) {
    std::string orders = "Zero defend the Railgun.\n";
    std::string words = "zero defend the railgun.\n";
    const char* const others[8][2] = {{"Adrenaline Hunk", "hunk"}, {"Bytebaron", "bytebaron"},
                                      {"Luuzr", "luuzr"},          {"player", "player"},
                                      {"Thraxus", "thraxus"},      {"Steroid Stud", "stud"},
                                      {"Demigoddess", "omicron"},  {"Laura Craft", "laura"}};
    for (const auto& o : others) {
        orders += std::string(o[0]) + " accompany Zero.\n";
        words += std::string(o[1]) + " accompany zero.\n";
    }
    EXPECT_EQ(orderWords(orders), words);
}

TEST(OrderBinds, TheWorkedExample) {
    EXPECT_EQ(orderBinds(kExampleOrders, {"o", "h", "j"}),
              "bind o \"say_team hunk defend the rl ; mess0\"\n"
              "alias mess0 \"say_team bitch accompany hunk\"\n"
              "bind h teamhelp\n"
              "bind j teamaccompany\n");
}

TEST(OrderBinds, OneOrderHasNoChain) {
    EXPECT_EQ(orderBinds("Shotgun Messiah camp near the Shotgun.\n", {"o", "", ""}),
              "bind o \"say_team messiah camp near the shotgun\"\n");
}

TEST(OrderBinds, NineOrdersChainThroughEightAliases) {
    const std::string orders = "Adrenaline Hunk defend the Shotgun.\n"
                               "Bytebaron camp near the Super Shotgun.\n"
                               "Luuzr defend the Machinegun.\n"
                               "player camp near the Chaingun.\n"
                               "Thraxus defend the Grenade Launcher.\n"
                               "Steroid Stud camp near the Hyperblaster.\n"
                               "Demigoddess defend the BFG10K.\n"
                               "Laura Craft accompany Adrenaline Hunk.\n"
                               "Maxine camp near the Invulnerability.\n";
    EXPECT_EQ(orderBinds(orders, {"KP_ENTER", "", "F12"}),
              "bind KP_ENTER \"say_team hunk defend the shotgun ; mess0\"\n"
              "alias mess0 \"say_team bytebaron camp near the super shotgun ; mess1\"\n"
              "alias mess1 \"say_team luuzr defend the machinegun ; mess2\"\n"
              "alias mess2 \"say_team player camp near the chaingun ; mess3\"\n"
              "alias mess3 \"say_team thraxus defend the gl ; mess4\"\n"
              "alias mess4 \"say_team stud camp near the hyperblaster ; mess5\"\n"
              "alias mess5 \"say_team omicron defend the bfg ; mess6\"\n"
              "alias mess6 \"say_team laura accompany hunk ; mess7\"\n"
              "alias mess7 \"say_team maxine camp near the invulnerability\"\n"
              "bind F12 teamaccompany\n");
}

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
        EXPECT_EQ(orderBinds("", c.keys), c.expected);
    }
}

class StoreOrderBinds : public ::testing::Test {
protected:
    WizardState state = initialState("c:\\quake2\\");
    void SetUp() override {
        state.orderBinds = "earlier\n";
        state.teamModeMarker = "earlier";
    }
    void expectUnchanged() const {
        EXPECT_EQ(state.orderBinds, "earlier\n");
        EXPECT_EQ(state.teamModeMarker, "earlier");
    }
};

TEST_F(StoreOrderBinds, StoresBindsAndTheTourneyChoice) {
    EXPECT_FALSE(storeOrderBinds(state, kExampleOrders, kExampleOrders, {"o", "h", "j"}, true));
    EXPECT_EQ(state.orderBinds, "bind o \"say_team hunk defend the rl ; mess0\"\n"
                                "alias mess0 \"say_team bitch accompany hunk\"\n"
                                "bind h teamhelp\n"
                                "bind j teamaccompany\n");
    EXPECT_EQ(state.teamModeMarker, "tourney");

    EXPECT_FALSE(storeOrderBinds(state, "", "", {"", "", ""}, false));
    EXPECT_EQ(state.orderBinds, "");
    EXPECT_EQ(state.teamModeMarker, "");
}

TEST_F(StoreOrderBinds, OrdersNeedAKey) {
    EXPECT_EQ(storeOrderBinds(state, kExampleOrders, kExampleOrders, {"", "h", "j"}, true),
              std::string("A key needs to be bound to the team-orders!"));
    expectUnchanged();
}

TEST_F(StoreOrderBinds, RefusesKeysTheConsoleCannotTake) {
    const std::string bad[] = {" ", "a b", ";", "\"", "o;quit", "\t", "\n", "\xE9", "\x7f"};
    for (const std::string& key : bad) {
        SCOPED_TRACE(::testing::PrintToString(key));
        const Refusal orders =
            storeOrderBinds(state, kExampleOrders, kExampleOrders, {key, "h", "j"}, false);
        const Refusal help = storeOrderBinds(state, "", "", {"", key, ""}, false);
        const Refusal accompany = storeOrderBinds(state, "", "", {"o", "h", key}, false);
        ASSERT_TRUE(orders && help && accompany);
        // Each message names its own field.
        EXPECT_NE(*orders, *help);
        EXPECT_NE(*help, *accompany);
        EXPECT_NE(*orders, *accompany);
        EXPECT_NE(help->find("help"), std::string::npos) << *help;
        EXPECT_NE(accompany->find("accompany"), std::string::npos) << *accompany;
        expectUnchanged();
    }
    for (const char* key : {"o", "KP_ENTER", "F12", "MOUSE2", "[", "\\", "'", "=", "~"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(
            storeOrderBinds(state, kExampleOrders, kExampleOrders, {key, key, key}, false));
    }
}

TEST_F(StoreOrderBinds, AnUnfinishedLastEntryIsDropped) {
    OrderComposer c({"Adrenaline Hunk", "Quad Bitch", "Zero", "", "", "", "", "", ""});
    ASSERT_TRUE(c.chooseMember(1));
    ASSERT_TRUE(c.chooseItem(OrderKind::Defend, 6));
    ASSERT_TRUE(c.chooseMember(2));
    ASSERT_TRUE(c.chooseAccompany(1));
    ASSERT_TRUE(c.chooseMember(3)); // Zero, no order
    EXPECT_FALSE(storeOrderBinds(state, c.orderText(), c.finishedOrders(), {"o", "", ""}, false));
    EXPECT_EQ(state.orderBinds, "bind o \"say_team hunk defend the rl ; mess0\"\n"
                                "alias mess0 \"say_team bitch accompany hunk\"\n");
    EXPECT_EQ(state.teamModeMarker, "");

    OrderComposer lone({"Adrenaline Hunk", "", "", "", "", "", "", "", ""});
    ASSERT_TRUE(lone.chooseMember(1));
    EXPECT_FALSE(
        storeOrderBinds(state, lone.orderText(), lone.finishedOrders(), {"o", "h", ""}, true));
    EXPECT_EQ(state.orderBinds, "bind h teamhelp\n");
    EXPECT_EQ(state.teamModeMarker, "tourney");
}

} // namespace
