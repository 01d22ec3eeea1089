// SPDX-License-Identifier: GPL-3.0-or-later
#include "unusable_settings.h"

#include "console_text.h"

#include <algorithm>

namespace vexo {
namespace {

// The taker tourneySettingsOf passes to cannotTake, opening its message.
constexpr std::string_view kTourneyTaker = "A tourney match";

// Keys are compared exactly, so they must be spelt as the UnusableLine records them.
bool holdsAny(const UnusableLine& line, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
        return std::find(line.keys.begin(), line.keys.end(), key) != line.keys.end();
    });
}

std::string where(const UnusableLine& line) {
    // Number 0 stands for the whole file, as UnusableLine numbers it.
    return line.number == 0 ? "the whole file" : "line " + std::to_string(line.number);
}

const std::vector<std::string>& tourneyKeys() {
    // A function-local static, built once on first use and shared by unusableLinesMessage and
    // tourneySettingsOf.
    static const std::vector<std::string> keys{"tourney/password", "tourney/master"};
    return keys;
}

} // namespace

std::string unusableLinesMessage(const VexoSettings& settings) {
    if (settings.unusable.empty())
        return {};
    std::string out =
        "Vexo cannot use these lines of its settings file " + shownValue(settings.file) + ":\n";
    bool tourney = false;
    for (const UnusableLine& line : settings.unusable) {
        out += "  " + where(line) + ": " + line.reason + "\n";
        // One line holding either tourney key is enough to add the tourney refusal clause.
        tourney = tourney || holdsAny(line, tourneyKeys());
    }
    out += "The settings they may hold are not taken from the file";
    if (tourney)
        out += ", and a tourney match is refused until they are mended";
    return out + ". Mend them, then start Vexo again.";
}

Refusal cannotTake(const VexoSettings& settings, const std::vector<std::string>& keys,
                   std::string_view taker) {
    std::vector<const UnusableLine*> lines;
    std::vector<std::string> taken;
    // Each matching line is collected once, and the requested keys it holds without repeats, in
    // the order of `keys` rather than of the file.
    for (const UnusableLine& line : settings.unusable) {
        if (!holdsAny(line, keys))
            continue;
        lines.push_back(&line);
        for (const std::string& key : keys)
            if (std::find(line.keys.begin(), line.keys.end(), key) != line.keys.end() &&
                std::find(taken.begin(), taken.end(), key) == taken.end())
                taken.push_back(key);
    }
    if (lines.empty())
        return std::nullopt;
    std::string out = std::string(taker) + " takes ";
    // Joins the keys as a list: one gives "a", two "a and b", three "a, b and c".
    for (std::size_t i = 0; i < taken.size(); ++i)
        out += (i == 0 ? "" : i + 1 == taken.size() ? " and " : ", ") + taken[i];
    out += " from the settings file " + shownValue(settings.file) + ", and Vexo cannot use ";
    if (lines.size() == 1) {
        const UnusableLine& line = *lines.front();
        // A whole-file line, number 0, is called "it" rather than given a line number.
        out += (line.number == 0 ? "it" : where(line) + " of it") + ": " + line.reason;
    } else {
        out += "these lines of it:";
        for (const UnusableLine* line : lines)
            out += "\n  " + where(*line) + ": " + line->reason;
        out += "\n";
    }
    // The single-line form ends on the reason and needs the leading space; the list form already
    // ends in a newline.
    return out + (lines.size() == 1 ? " Mend it" : "Mend them") + ", then start Vexo again.";
}

Result<TourneySettings> tourneySettingsOf(const VexoSettings& settings) {
    // Any unusable line that may hold a tourney key refuses the match rather than return the
    // defaults.
    if (auto refusal = cannotTake(settings, tourneyKeys(), kTourneyTaker))
        return Result<TourneySettings>::refused(*refusal);
    return settings.tourney;
}

const std::vector<std::string>& directoryKeys() {
    static const std::vector<std::string> keys{"directories/quake2", "directories/gladiator",
                                               "directories/tourney"};
    return keys;
}

} // namespace vexo
