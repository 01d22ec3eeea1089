// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue.h"

#include "text.h"

#include <algorithm>
#include <stdexcept>

namespace vexo {
namespace {

// Entry i holds index i + 1, which botByIndex relies on when it picks kBotTable[index - 1].
// Several bots share one model and skin, but every display name and every character name differs
// from the other entries'.
constexpr std::array<Bot, kBots> kBotTable{{
    {1, "Adrenaline Hunk", "male/viper", "bots/hunk_c.c", "hunk"},
    {2, "Bytebaron", "male/sniper", "bots/bytebaron_c.c", "bytebaron"},
    {3, "Luuzr", "male/pointman", "bots/luuzr_c.c", "luuzr"},
    {4, "player", "male/grunt", "bots/player_c.c", "player"},
    {5, "Thraxus", "male/rampage", "bots/thraxus_c.c", "thraxus"},
    {6, "Steroid Stud", "male/major", "bots/stud_c.c", "stud"},
    {7, "Demigoddess", "female/venus", "bots/omicro_c.c", "omicron"},
    {8, "Laura Craft", "female/ensign", "bots/laura_c.c", "laura"},
    {9, "Maxine", "female/stiletto", "bots/maxine_c.c", "maxine"},
    {10, "Quad Bitch", "female/venus", "bots/bitch_c.c", "bitch"},
    {11, "Shotgun Messiah", "female/cobalt", "bots/messia_c.c", "messiah"},
    {12, "Silicon Babe", "female/jezebel", "bots/babe_c.c", "babe"},
    {13, "Byte", "cyborg/disguise", "bots/byte_c.c", "byte"},
    {14, "Java Man", "cyborg/tyr574", "bots/java_c.c", "java"},
    {15, "Number 9", "cyborg/disguise", "bots/no9_c.c", "no9"},
    {16, "Reaper", "cyborg/oni911", "bots/reaper_c.c", "reaper"},
    {17, "Trash", "cyborg/ps9000", "bots/trash_c.c", "trash"},
    {18, "Zero", "cyborg/tyr574", "bots/zero_c.c", "zero"},
}};

// Catalogue indexes in the order the team bot file scans the rosters.
constexpr std::array<int, kBots> kScanIndexes{1, 2,  14, 7,  8, 3, 9,  10, 15,
                                              4, 16, 11, 12, 5, 6, 17, 13, 18};

// Kept in index order like the bot table, so mapByIndex can pick kMapTable[index - 1].
constexpr std::array<Map, kMaps> kMapTable{{
    {1, "q2dm1", "The Edge"},
    {2, "q2dm2", "Tokays Towers"},
    {3, "q2dm3", "The Frag Pipe"},
    {4, "q2dm4", "Lost Hallways"},
    {5, "q2dm5", "The Pits"},
    {6, "q2dm6", "Lava Tomb"},
    {7, "q2dm7", "The Slimy Place"},
    {8, "q2dm8", "WareHouse"},
}};

} // namespace

// The table itself is returned, so the pointers the lookups below hand out stay valid for the
// whole program.
const std::array<Bot, kBots>& botCatalogue() {
    return kBotTable;
}

const Bot& botByIndex(int index) {
    // An index outside 1..18 throws, where the lookups by name return null instead.
    if (index < 1 || index > kBots)
        throw std::out_of_range("bot index");
    return kBotTable[static_cast<std::size_t>(index - 1)];
}

const Bot* botByDisplayName(std::string_view displayName) {
    // Exact, case-sensitive comparison: "Quad bitch" finds nothing here, and null is returned when
    // no entry matches.
    const auto it = std::find_if(kBotTable.begin(), kBotTable.end(),
                                 [&](const Bot& b) { return b.displayName == displayName; });
    return it == kBotTable.end() ? nullptr : &*it;
}

const Bot* botByName(std::string_view name) {
    // For each entry the display name is tried before the character name, both ignoring case, so
    // "quad bitch" and "BITCH" both find bot 10; the first matching entry in table order wins.
    const auto it = std::find_if(kBotTable.begin(), kBotTable.end(), [&](const Bot& b) {
        return text::equalsIgnoringCase(b.displayName, name) ||
               text::equalsIgnoringCase(b.characterName, name);
    });
    return it == kBotTable.end() ? nullptr : &*it;
}

const std::array<const Bot*, kBots>& teamScanOrder() {
    // Built once, on the first call, from kScanIndexes through botByIndex: order[2] is bot 14,
    // Java Man. An index outside 1..18 in kScanIndexes would make that first call throw.
    static const std::array<const Bot*, kBots> order = [] {
        std::array<const Bot*, kBots> o{};
        for (std::size_t i = 0; i < o.size(); ++i)
            o[i] = &botByIndex(kScanIndexes[i]);
        return o;
    }();
    return order;
}

std::string addbotLine(const Bot& bot, std::string_view skin) {
    // Luuzr with the skin "female/venus" gives "addbot" "Luuzr" "female/venus" "bots/luuzr_c.c"
    // "luuzr" and a line break. The skin goes between the quotes as given, so a quote inside it
    // would end that field early.
    std::string line(kAddbotCommand);
    line.append(" \"").append(bot.displayName).append("\" \"");
    line.append(skin).append("\" \"").append(bot.characterFile).append("\" \"");
    line.append(bot.characterName).append("\"\n");
    return line;
}

std::string botLine(const Bot& bot) {
    // The skin passed is the bot's own modelSkin, so no caller's choice can differ from the table.
    return addbotLine(bot, bot.modelSkin);
}

const std::array<Map, kMaps>& mapCatalogue() {
    return kMapTable;
}

const Map& mapByIndex(int index) {
    // Same rule as botByIndex: outside 1..8 throws std::out_of_range.
    if (index < 1 || index > kMaps)
        throw std::out_of_range("map index");
    return kMapTable[static_cast<std::size_t>(index - 1)];
}

const Map* mapByName(std::string_view name) {
    // Exact, case-sensitive match on the short name such as "q2dm3"; the title is never compared.
    const auto it = std::find_if(kMapTable.begin(), kMapTable.end(),
                                 [&](const Map& m) { return m.name == name; });
    return it == kMapTable.end() ? nullptr : &*it;
}

} // namespace vexo
