// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace vexo;

struct ExpectedBot {
    const char* display;
    const char* modelSkin;
    const char* file;
    const char* character;
};

// The eighteen bots in check box order.
const ExpectedBot kBots[18] = {
    {"Adrenaline Hunk", "male/viper", "bots/hunk_c.c", "hunk"},
    {"Bytebaron", "male/sniper", "bots/bytebaron_c.c", "bytebaron"},
    {"Luuzr", "male/pointman", "bots/luuzr_c.c", "luuzr"},
    {"player", "male/grunt", "bots/player_c.c", "player"},
    {"Thraxus", "male/rampage", "bots/thraxus_c.c", "thraxus"},
    {"Steroid Stud", "male/major", "bots/stud_c.c", "stud"},
    {"Demigoddess", "female/venus", "bots/omicro_c.c", "omicron"},
    {"Laura Craft", "female/ensign", "bots/laura_c.c", "laura"},
    {"Maxine", "female/stiletto", "bots/maxine_c.c", "maxine"},
    {"Quad Bitch", "female/venus", "bots/bitch_c.c", "bitch"},
    {"Shotgun Messiah", "female/cobalt", "bots/messia_c.c", "messiah"},
    {"Silicon Babe", "female/jezebel", "bots/babe_c.c", "babe"},
    {"Byte", "cyborg/disguise", "bots/byte_c.c", "byte"},
    {"Java Man", "cyborg/tyr574", "bots/java_c.c", "java"},
    {"Number 9", "cyborg/disguise", "bots/no9_c.c", "no9"},
    {"Reaper", "cyborg/oni911", "bots/reaper_c.c", "reaper"},
    {"Trash", "cyborg/ps9000", "bots/trash_c.c", "trash"},
    {"Zero", "cyborg/tyr574", "bots/zero_c.c", "zero"},
};

TEST(BotCatalogue, HoldsTheEighteenBotsInCheckBoxOrder) {
    const auto& bots = botCatalogue();
    ASSERT_EQ(bots.size(), 18u);
    for (int i = 1; i <= 18; ++i) {
        SCOPED_TRACE("bot " + std::to_string(i));
        const ExpectedBot& e = kBots[i - 1];
        const Bot& b = bots[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(b.index, i);
        EXPECT_EQ(b.displayName, e.display);
        EXPECT_EQ(b.modelSkin, e.modelSkin);
        EXPECT_EQ(b.characterFile, e.file);
        EXPECT_EQ(b.characterName, e.character);
        EXPECT_EQ(&botByIndex(i), &b);
        EXPECT_EQ(botByDisplayName(e.display), &b);
    }
}

TEST(BotCatalogue, LooksUpDisplayNamesExactly) {
    EXPECT_EQ(botByDisplayName("Quad bitch"), nullptr) << "the check box caption is no name";
    EXPECT_EQ(botByDisplayName("zero"), nullptr);
    EXPECT_EQ(botByDisplayName("Zero "), nullptr);
    EXPECT_EQ(botByDisplayName(""), nullptr);
    EXPECT_EQ(botByDisplayName("Player"), nullptr);
}

TEST(BotLine, IsTheAddbotCommandWithFiveQuotedFields) {
    EXPECT_EQ(botLine(botByIndex(1)),
              "\"addbot\" \"Adrenaline Hunk\" \"male/viper\" \"bots/hunk_c.c\" \"hunk\"\n");
    EXPECT_EQ(botLine(botByIndex(4)),
              "\"addbot\" \"player\" \"male/grunt\" \"bots/player_c.c\" \"player\"\n");
    EXPECT_EQ(botLine(botByIndex(7)),
              "\"addbot\" \"Demigoddess\" \"female/venus\" \"bots/omicro_c.c\" \"omicron\"\n");
    EXPECT_EQ(botLine(botByIndex(10)),
              "\"addbot\" \"Quad Bitch\" \"female/venus\" \"bots/bitch_c.c\" \"bitch\"\n");
    EXPECT_EQ(botLine(botByIndex(15)),
              "\"addbot\" \"Number 9\" \"cyborg/disguise\" \"bots/no9_c.c\" \"no9\"\n");
}

TEST(BotLine, EveryLineHasTenQuotesAndOneLineEnd) {
    for (const Bot& bot : botCatalogue()) {
        SCOPED_TRACE(std::string(bot.displayName));
        const std::string line = botLine(bot);
        EXPECT_EQ(std::count(line.begin(), line.end(), '"'), 10);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        EXPECT_EQ(line.back(), '\n');
    }
}

TEST(BotLine, UsesTheGivenSkin) {
    EXPECT_EQ(addbotLine(botByIndex(18), "female/jezebel"),
              "\"addbot\" \"Zero\" \"female/jezebel\" \"bots/zero_c.c\" \"zero\"\n");
}

TEST(TeamScanOrder, DiffersFromTheCatalogueOrder) {
    const char* const expected[18] = {
        "Adrenaline Hunk", "Bytebaron",   "Java Man",
        "Demigoddess",     "Laura Craft", "Luuzr",
        "Maxine",          "Quad Bitch",  "Number 9",
        "player",          "Reaper",      "Shotgun Messiah",
        "Silicon Babe",    "Thraxus",     "Steroid Stud",
        "Trash",           "Byte",        "Zero",
    };
    const auto& order = teamScanOrder();
    for (std::size_t i = 0; i < 18; ++i) {
        SCOPED_TRACE("scan position " + std::to_string(i + 1));
        ASSERT_NE(order[i], nullptr);
        EXPECT_EQ(order[i]->displayName, expected[i]);
    }
}

TEST(MapCatalogue, HoldsTheEightStockMaps) {
    struct ExpectedMap {
        const char* name;
        const char* title;
    };
    const ExpectedMap expected[8] = {
        {"q2dm1", "The Edge"},        {"q2dm2", "Tokays Towers"}, {"q2dm3", "The Frag Pipe"},
        {"q2dm4", "Lost Hallways"},   {"q2dm5", "The Pits"},      {"q2dm6", "Lava Tomb"},
        {"q2dm7", "The Slimy Place"}, {"q2dm8", "WareHouse"},
    };
    const auto& maps = mapCatalogue();
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE("map " + std::to_string(i));
        const Map& m = maps[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(m.index, i);
        EXPECT_EQ(m.name, expected[i - 1].name);
        EXPECT_EQ(m.title, expected[i - 1].title);
        EXPECT_EQ(&mapByIndex(i), &m);
        EXPECT_EQ(mapByName(expected[i - 1].name), &m);
    }
    EXPECT_EQ(mapByName("mymap"), nullptr);
    EXPECT_EQ(mapByName("The Edge"), nullptr);
}

} // namespace
