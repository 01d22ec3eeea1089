// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of vexo.ini in one table: reading the file, writing the directories dialog's keys and
// the manual's SETTINGS section (checked against it by a test) all follow it. Every value is
// checked by one rule, the INI reader's (settings_text.h).
#include "vexo_settings.h"

#include <array>
#include <string>
#include <string_view>

namespace vexo {

struct SettingKey {
    std::string_view section;
    std::string_view name;
    // What a missing key gives, as the manual names it; empty when it says it in words.
    std::string_view shownDefault;
    // Kept by OK in the directories dialog.
    bool keptByDialog;
    // Where the value goes in the settings.
    std::string& (*field)(VexoSettings&);
};

// In the order the manual lists them.
const std::array<SettingKey, 6>& settingKeys();

// The key of a section, or nullptr when Vexo has no such key. Names match in any letter case.
const SettingKey* findSettingKey(std::string_view section, std::string_view name);

// Whether Vexo has a section of this name, in any letter case.
bool isSettingSection(std::string_view section);

// "section/name", as messages and the manual spell a key.
std::string settingKeyName(const SettingKey& key);

} // namespace vexo
