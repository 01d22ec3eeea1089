// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_keys.h"

#include "text.h"

#include <algorithm>

namespace vexo {
namespace {

// The order of this table is the order settingKeys hands out. Each entry's field function returns
// a reference into the VexoSettings it is given, so a reader stores a value by assigning through
// it without naming the key.
constexpr std::array<SettingKey, 6> kSettingKeys{{
    {"tourney", "password", kDefaultTourneyPassword, false,
     [](VexoSettings& s) -> std::string& { return s.tourney.password; }},
    {"tourney", "master", "", false,
     [](VexoSettings& s) -> std::string& { return s.tourney.masterHost; }},
    {"directories", "quake2", "", true,
     [](VexoSettings& s) -> std::string& { return s.directories.quake2Dir; }},
    {"directories", "gladiator", kDefaultGladiatorDir, true,
     [](VexoSettings& s) -> std::string& { return s.directories.gladiatorDir; }},
    {"directories", "tourney", kDefaultTourneyDir, true,
     [](VexoSettings& s) -> std::string& { return s.directories.tourneyDir; }},
    {"game", "command", "", true, [](VexoSettings& s) -> std::string& { return s.gameCommand; }},
}};

} // namespace

const std::array<SettingKey, 6>& settingKeys() {
    return kSettingKeys;
}

// Both names are compared with text::equalsIgnoringCase, so section "Tourney" with name "PASSWORD"
// finds tourney/password. The pointer returned points into the static table and so stays valid for
// as long as the program runs.
const SettingKey* findSettingKey(std::string_view section, std::string_view name) {
    const auto it =
        std::find_if(kSettingKeys.begin(), kSettingKeys.end(), [&](const SettingKey& k) {
            return text::equalsIgnoringCase(k.section, section) &&
                   text::equalsIgnoringCase(k.name, name);
        });
    return it == kSettingKeys.end() ? nullptr : &*it;
}

// A section exists only when some key of the table lists it, so adding a key with a new section
// adds the section too.
bool isSettingSection(std::string_view section) {
    return std::any_of(kSettingKeys.begin(), kSettingKeys.end(), [&](const SettingKey& k) {
        return text::equalsIgnoringCase(k.section, section);
    });
}

std::string settingKeyName(const SettingKey& key) {
    return std::string(key.section) + "/" + std::string(key.name);
}

} // namespace vexo
