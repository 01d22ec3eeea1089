// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What Vexo does with the lines of vexo.ini it cannot use: it names them all at its start, and
// refuses what would take a setting such a line may hold, rather than run on the setting's
// default.
#include "launch.h"
#include "result.h"
#include "vexo_settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// Every line of the file Vexo cannot use, with why, in one message; "" when there is none.
std::string unusableLinesMessage(const VexoSettings& settings);

// Refused, naming the lines, when a line Vexo cannot use may hold one of `keys` ("section/name"),
// which `taker` ("A tourney match") takes from the file.
Refusal cannotTake(const VexoSettings& settings, const std::vector<std::string>& keys,
                   std::string_view taker);

// The tourney server's settings from the file, or why a tourney match is refused.
Result<TourneySettings> tourneySettingsOf(const VexoSettings& settings);

// The keys the directories dialog keeps as one: the three directories.
const std::vector<std::string>& directoryKeys();

} // namespace vexo
