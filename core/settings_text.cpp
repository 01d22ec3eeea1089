// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_text.h"

#include "console_text.h"
#include "ini_lines.h"
#include "settings_keys.h"
#include "settings_value.h"
#include "text.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vexo {
namespace {

// "[tourney], [directories] and [game]", or a section's keys: "password and master".
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

std::vector<std::string> sectionNames() {
    std::vector<std::string> names;
    for (const SettingKey& k : settingKeys()) {
        const std::string name = "[" + std::string(k.section) + "]";
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

// The keys of a section ("" for every key), as "section/name" or as their names alone.
std::vector<std::string> keysOf(std::string_view section, bool full) {
    std::vector<std::string> keys;
    for (const SettingKey& k : settingKeys())
        if (section.empty() || text::equalsIgnoringCase(k.section, section))
            keys.push_back(full ? settingKeyName(k) : std::string(k.name));
    return keys;
}

// A line Vexo cannot use, before the keys it may have been meant for are known: a key's own line,
// or a line of a section (every section when none) whose unset keys it may hold.
struct LineProblem {
    int number;
    std::string reason;
    const SettingKey* key = nullptr;
    std::string section; // the section's name when `key` is not set; "" for every section
};

// Every line that names one of Vexo's keys, by key.
using KeyLines = std::map<const SettingKey*, std::vector<std::pair<int, std::string_view>>>;

// The problems of the lines that do not set a key: sections and keys Vexo does not have, lines
// that are no setting at all.
std::vector<LineProblem> readLines(std::string_view text, KeyLines& keyLines) {
    std::vector<LineProblem> problems;
    std::optional<std::string_view> section; // nothing before the first section
    bool known = false;
    int number = 0;
    for (const auto& line : splitIniLines(text)) {
        ++number;
        if (isBlankOrComment(line.text))
            continue;
        if (const auto name = sectionOf(line.text)) {
            section = *name;
            known = isSettingSection(*name);
            if (!known)
                problems.push_back({number,
                                    "Vexo has no section [" + shownValue(*name) +
                                        "] (its sections are " + listed(sectionNames()) +
                                        "): the lines below it, to the next section, are not read.",
                                    nullptr, ""});
            continue;
        }
        if (section && !known)
            continue; // said at the section's line
        const auto kv = keyLineOf(line.text);
        if (!kv) {
            problems.push_back({number,
                                "is neither a setting (name=value), a section ([name]) nor a "
                                "comment (\";\" first).",
                                nullptr, section ? std::string(*section) : ""});
        } else if (!section) {
            problems.push_back({number,
                                "the setting " + quotedValue(kv->key) +
                                    " stands before any section, so it is not read. Put it "
                                    "below its section: " +
                                    listed(sectionNames()) + ".",
                                nullptr, ""});
        } else if (const SettingKey* key = findSettingKey(*section, kv->key)) {
            keyLines[key].emplace_back(number, kv->value);
        } else {
            problems.push_back({number,
                                quotedValue(kv->key) + " is not a setting of [" +
                                    shownValue(*section) + "], whose settings are " +
                                    listed(keysOf(*section, false)) + ".",
                                nullptr, std::string(*section)});
        }
    }
    return problems;
}

// The value of each key with one line that every reader reads as written; a problem for each other
// line of a key.
void readValues(const KeyLines& keyLines, VexoSettings& settings,
                std::vector<LineProblem>& problems) {
    for (const auto& [key, lines] : keyLines) {
        const std::string name = settingKeyName(*key);
        const int first = lines.front().first;
        for (std::size_t i = 1; i < lines.size(); ++i)
            problems.push_back({lines[i].first,
                                "the setting " + name + " is given a second time (first on line " +
                                    std::to_string(first) + "). Keep one line of it.",
                                key,
                                {}});
        if (lines.size() > 1)
            continue;
        auto value = readSettingValue(lines.front().second);
        if (!value)
            problems.push_back({first, "the value of " + name + " " + value.message(), key, {}});
        else if (value->empty() && name == "tourney/password")
            problems.push_back({first,
                                "the value of tourney/password is empty, and the tourney server "
                                "needs a password. Write one, or remove the line for the default.",
                                key,
                                {}});
        else
            key->field(settings) = std::move(value.value());
    }
}

// The keys a problem's line may have been meant for: its own, or those of its section (of every
// section) that no usable line sets.
std::vector<std::string> keysAt(const LineProblem& p, const KeyLines& keyLines,
                                const std::vector<LineProblem>& problems) {
    if (p.key != nullptr)
        return {settingKeyName(*p.key)};
    std::vector<std::string> keys;
    for (const SettingKey& k : settingKeys()) {
        if (!p.section.empty() && !text::equalsIgnoringCase(k.section, p.section))
            continue;
        const bool set = keyLines.count(&k) != 0 &&
                         std::none_of(problems.begin(), problems.end(),
                                      [&](const LineProblem& other) { return other.key == &k; });
        if (!set)
            keys.push_back(settingKeyName(k));
    }
    return keys;
}

} // namespace

std::optional<std::string> unreadableText(std::string_view text) {
    if (text.substr(0, 2) == "\xff\xfe" || text.substr(0, 2) == "\xfe\xff")
        return "it is UTF-16 text, and Vexo reads UTF-8 text. Save it as UTF-8 text.";
    if (text.find('\0') != std::string_view::npos)
        return "it holds NUL bytes, as UTF-16 text does, and Vexo reads UTF-8 text. Save it as "
               "UTF-8 text.";
    return std::nullopt;
}

VexoSettings settingsFromText(std::string_view text, std::string_view fileName) {
    VexoSettings settings;
    settings.file = std::string(fileName);
    if (auto why = unreadableText(text)) {
        settings.unusable.push_back({0, std::move(*why), keysOf("", true)});
        return settings;
    }
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    KeyLines keyLines;
    auto problems = readLines(text, keyLines);
    readValues(keyLines, settings, problems);
    std::stable_sort(
        problems.begin(), problems.end(),
        [](const LineProblem& a, const LineProblem& b) { return a.number < b.number; });
    for (const LineProblem& p : problems)
        settings.unusable.push_back({p.number, p.reason, keysAt(p, keyLines, problems)});
    return settings;
}

} // namespace vexo
