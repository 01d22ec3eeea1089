// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <string_view>

namespace vexo {

// Nothing when the game loads `name` as the map meant; else why not, naming the field. The name
// is one console word, and the game builds "maps/NAME.bsp" with its end in 64 bytes, so it has
// at most 54 characters; a "+" would cut it, a leading "*" is dropped, and a name ending in
// ".cin", ".dm2" or ".pcx" plays a cinematic or a demo or shows a picture instead. An empty name
// is left as it is.
Refusal checkMapName(std::string_view name);

} // namespace vexo
