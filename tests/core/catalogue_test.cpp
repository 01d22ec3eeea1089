// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace vexo;

// Each bot is found by its box number and by its name, and the fields the game reads are of the
// shape it reads: a model and a skin, a character file in bots/, a character name. The addbot
// lines below show whole bots; the names are also checked against vexo-cli's completion
// (tests/desktop).
TEST(BotCatalogue, EachBotIsFoundByItsBoxAndItsName) {
    // Position i must hold index i + 1, so indices run from 1 with no gaps. Both lookups must
    // return the catalogue's own object, since addresses are compared.
    const auto& bots = botCatalogue();
    // insert's second member is false on a repeat, which flags a duplicate display or character
    // name.
    std::set<std::string_view> names, characters;
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const Bot& b = bots[i];
        SCOPED_TRACE(std::string(b.displayName));
        EXPECT_EQ(b.index, static_cast<int>(i) + 1);
        EXPECT_EQ(&botByIndex(b.index), &b);
        EXPECT_EQ(botByDisplayName(b.displayName), &b);
        EXPECT_TRUE(names.insert(b.displayName).second) << "a second bot of the name";
        EXPECT_TRUE(characters.insert(b.characterName).second) << "a second bot of the character";
        // modelSkin must be model/skin with both parts non-empty. In "male/viper" the slash is at
        // 4 of 10, neither first nor last.
        const auto slash = b.modelSkin.find('/');
        EXPECT_TRUE(slash != std::string_view::npos && slash > 0 && slash + 1 < b.modelSkin.size())
            << b.modelSkin;
        EXPECT_TRUE(b.characterFile.starts_with("bots/") && b.characterFile.ends_with("_c.c"))
            << b.characterFile;
    }
}

// botByDisplayName matches exactly. A difference in case, a trailing blank, the empty string or
// the check box caption all give nullptr. "Player" fails although the catalogue holds "player".
TEST(BotCatalogue, LooksUpDisplayNamesExactly) {
    EXPECT_EQ(botByDisplayName("Quad bitch"), nullptr) << "the check box caption is no name";
    EXPECT_EQ(botByDisplayName("zero"), nullptr);
    EXPECT_EQ(botByDisplayName("Zero "), nullptr);
    EXPECT_EQ(botByDisplayName(""), nullptr);
    EXPECT_EQ(botByDisplayName("Player"), nullptr);
}

// As a player names a bot: the box's caption, the display or character name, in any case.
TEST(BotCatalogue, FindsABotAsAPlayerNamesIt) {
    // botByName is looser than botByDisplayName: it ignores case and also accepts a character
    // name, so "hunk" finds Adrenaline Hunk. It does not trim, so "Zero " fails, and "" still
    // gives nullptr.
    ASSERT_NE(botByName("Quad bitch"), nullptr);
    EXPECT_EQ(botByName("Quad bitch")->displayName, "Quad Bitch");
    ASSERT_NE(botByName("BYTE"), nullptr);
    EXPECT_EQ(botByName("BYTE")->displayName, "Byte");
    ASSERT_NE(botByName("hunk"), nullptr);
    EXPECT_EQ(botByName("hunk")->displayName, "Adrenaline Hunk");
    EXPECT_EQ(botByName("Zero "), nullptr);
    EXPECT_EQ(botByName(""), nullptr);
}

// The line is "addbot" followed by the display name, model/skin, character file and character
// name, each quoted and separated by single blanks. The fields are independent: bot 7 is
// Demigoddess, yet its file is omicro_c.c and its character is omicron.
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

// Ten quotes means five quoted fields. A field holding a quote or a line end would change the
// count and split the console command.
TEST(BotLine, EveryLineHasTenQuotesAndOneLineEnd) {
    for (const Bot& bot : botCatalogue()) {
        SCOPED_TRACE(std::string(bot.displayName));
        const std::string line = botLine(bot);
        EXPECT_EQ(std::count(line.begin(), line.end(), '"'), 10);
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
        EXPECT_EQ(line.back(), '\n');
    }
}

// The given skin replaces the catalogue's modelSkin; Zero, bot 18, keeps its other fields.
TEST(BotLine, UsesTheGivenSkin) {
    EXPECT_EQ(addbotLine(botByIndex(18), "female/jezebel"),
              "\"addbot\" \"Zero\" \"female/jezebel\" \"bots/zero_c.c\" \"zero\"\n");
}

// The scan order holds all 18 bots in an order other than their indices; for example, Byte is 17th
// here.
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
        // The assertion stops the case before a null pointer is dereferenced.
        ASSERT_NE(order[i], nullptr);
        EXPECT_EQ(order[i]->displayName, expected[i]);
    }
}

// mapByName matches only the short file name, so a title such as "The Edge" or an unknown name
// gives nullptr.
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
        // The loop counts from 1, like map indices, so the vector position is i - 1.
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
