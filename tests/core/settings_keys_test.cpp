// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_keys.h"
#include "settings_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vexo;

// Checks that the settings-key table, the manual's SETTINGS section and the INI reader agree.
// manualKeys scans the manual page for each key named on a .B line right after .TP and gathers the
// lines under it. The first test matches that list against settingKeys() position by position and
// looks for each shown default in its paragraph. The second writes each key alone into INI text
// and expects settingsFromText to change that one field and leave every other at its default. The
// third checks findSettingKey's section and letter-case rules.
struct ManualKey {
    std::string name;
    std::string paragraph; // its lines up to the next key or the end of the list
};

// The keys of the manual's SETTINGS section: each ".TP" followed by ".B section/name".
std::vector<ManualKey> manualKeys() {
    std::ifstream in(MAN_SETTINGS_FILE);
    EXPECT_TRUE(in) << MAN_SETTINGS_FILE;
    std::vector<ManualKey> keys;
    std::string line;
    bool afterTp = false;
    bool inList = false;
    while (std::getline(in, line)) {
        // afterTp still holds the previous line's state here, so only a .B line directly after .TP
        // starts a key; its name is the text after the three-character prefix.
        if (afterTp && line.rfind(".B ", 0) == 0) {
            keys.push_back({line.substr(3), {}});
            inList = true;
        } else if (line == ".PP") {
            inList = false;
        } else if (inList && line != ".TP") {
            // inList is only set after a push, so keys.back() always exists here; .TP lines are
            // left out of the paragraph.
            keys.back().paragraph += line + "\n";
        }
        // Set last so that the next iteration sees whether this line was .TP.
        afterTp = line == ".TP";
    }
    return keys;
}

TEST(SettingKeys, TheManualListsEveryKeyInTheTablesOrderWithItsDefault) {
    const auto manual = manualKeys();
    const auto& table = settingKeys();
    ASSERT_EQ(manual.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(settingKeyName(table[i]));
        EXPECT_EQ(manual[i].name, settingKeyName(table[i]));
        // Keys with an empty shownDefault skip the check; the others need a ".BR <default>" line
        // somewhere in their paragraph.
        if (!table[i].shownDefault.empty()) {
            EXPECT_NE(manual[i].paragraph.find(".BR " + std::string(table[i].shownDefault)),
                      std::string::npos)
                << manual[i].paragraph;
        }
    }
}

TEST(SettingKeys, EachKeyIsReadIntoItsOwnField) {
    for (const SettingKey& key : settingKeys()) {
        SCOPED_TRACE(settingKeyName(key));
        const std::string text =
            "[" + std::string(key.section) + "]\n" + std::string(key.name) + "=given\n";
        auto read = settingsFromText(text, "vexo.ini");
        ASSERT_TRUE(read.unusable.empty()) << read.unusable.front().reason;
        for (const SettingKey& other : settingKeys()) {
            VexoSettings defaults;
            // Compared by address, so this picks out the key under test only while settingKeys()
            // returns the same table on each call; every other field must equal a fresh
            // VexoSettings.
            const std::string expected = &other == &key ? "given" : other.field(defaults);
            EXPECT_EQ(other.field(read), expected) << settingKeyName(other);
        }
    }
}

TEST(SettingKeys, AKeyIsFoundInItsOwnSectionInAnyLetterCase) {
    // The key must be looked up in its own section, so a real key name under another section gives
    // nullptr, as a misspelling does.
    EXPECT_EQ(findSettingKey("directories", "password"), nullptr);
    EXPECT_EQ(findSettingKey("tourney", "pasword"), nullptr);
    ASSERT_NE(findSettingKey("Tourney", "PassWord"), nullptr);
    // Lookup ignores letter case but the returned key names itself in lower case.
    EXPECT_EQ(settingKeyName(*findSettingKey("Tourney", "PassWord")), "tourney/password");
    ASSERT_NE(findSettingKey("game", "command"), nullptr);
    EXPECT_EQ(settingKeyName(*findSettingKey("game", "command")), "game/command");
}

} // namespace
