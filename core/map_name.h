// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <string>
#include <string_view>

namespace vexo {

// Nothing when the game loads `name` as the map meant; else why not, naming the field. The name
// is one console word, not empty ("map" alone loads nothing), and the player's client copies
// "NAME.bsp" with its end into 32 bytes when the level loads, so it has at most 27 characters; a
// "+" would cut it, a leading "*" is dropped, and a name ending in ".cin", ".dm2" or ".pcx" plays
// a cinematic or a demo or shows a picture instead.
Refusal checkMapName(std::string_view name);

// The map a typed name means: "q2dm1.bsp" (the ending in any letter case) is the map "q2dm1",
// since the game adds ".bsp" itself. One ending comes off; any other name is the map as typed.
std::string typedMapName(std::string_view typed);

// The map the map dialog's field names: the name its chooser gave, as it is (a file
// "a.bsp.bsp" is the map "a.bsp"), or a typed name without its ".bsp" ending.
std::string mapOfField(std::string_view field, std::string_view chosen);

} // namespace vexo
