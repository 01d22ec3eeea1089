// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_text.h"

#include "console_text.h"
#include "ini_lines.h"
#include "settings_keys.h"
#include "settings_value.h"

#include <string>
#include <vector>

namespace vexo {

Result<VexoSettings> settingsFromText(std::string_view text, std::string_view fileName) {
    VexoSettings settings;
    std::vector<std::string> seen;
    std::string_view section;
    int number = 0;
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    for (const auto& line : splitIniLines(text)) {
        ++number;
        if (const auto name = sectionOf(line.text)) {
            section = *name;
            continue;
        }
        const auto kv = keyLineOf(line.text);
        const SettingKey* known = kv ? findSettingKey(section, kv->key) : nullptr;
        if (known == nullptr)
            continue;
        const std::string key = settingKeyName(*known);
        const auto where = shownValue(fileName) + ", line " + std::to_string(number) + ": ";
        for (const auto& k : seen) {
            if (k == key)
                return Result<VexoSettings>::refused(
                    where + "the setting " + key +
                    " is given a second time. Keep one line of it, then start Vexo again.");
        }
        seen.push_back(key);
        auto value = readSettingValue(kv->value);
        if (!value)
            return Result<VexoSettings>::refused(
                where + "the value of " + key + " " + value.message() +
                ". Write it in double quotes, with \\\\ for a backslash and \\\" for a quote, "
                "then start Vexo again.");
        known->field(settings) = std::move(value.value());
    }
    return settings;
}

} // namespace vexo
