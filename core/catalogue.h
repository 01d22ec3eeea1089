// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace vexo {

inline constexpr std::string_view kAddbotCommand = "\"addbot\"";
inline constexpr int kBots = 18;
inline constexpr int kMaps = 8;

struct Bot {
    int index; // 1..18: page 1's check box order and the order ticked bots are handled in
    std::string_view displayName;
    std::string_view modelSkin;
    std::string_view characterFile;
    std::string_view characterName;
};

struct Map {
    int index; // 1..8
    std::string_view name;
    std::string_view title;
};

const std::array<Bot, kBots>& botCatalogue();
const Bot& botByIndex(int index); // 1..18
const Bot* botByDisplayName(std::string_view displayName);
// A bot as a player names it: by its display or character name, in any letter case (page 1
// labels a bot "Quad bitch" whose display name is "Quad Bitch").
const Bot* botByName(std::string_view name);

// The order the team bot file looks for bots in the rosters (not the catalogue order).
const std::array<const Bot*, kBots>& teamScanOrder();

// "addbot" "Name" "model/skin" "bots/file_c.c" "name"\n, with the skin given.
std::string addbotLine(const Bot& bot, std::string_view skin);
// The free-for-all line: the bot wears its own model and skin.
std::string botLine(const Bot& bot);

const std::array<Map, kMaps>& mapCatalogue();
const Map& mapByIndex(int index); // 1..8
const Map* mapByName(std::string_view name);

} // namespace vexo
