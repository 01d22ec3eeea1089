// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_name.h"

#include "console_text.h"
#include "text.h"

#include <string>

namespace vexo {
namespace {

constexpr std::string_view kField = "The map name";

struct NotAMap {
    std::string_view ending;
    std::string_view instead;
};
// Endings the game treats as other kinds of file, each with what it would do instead. They are
// matched case-sensitively by `ends_with`.
constexpr NotAMap kNotMaps[] = {
    {".cin", "play it as a cinematic"},
    {".dm2", "play it as a demo"},
    {".pcx", "show it as a picture"},
};

} // namespace

// The checks run in order and the first refusal is returned: empty, then the console-word rule,
// then `+`, a leading `*`, and the endings. Nothing is returned when the name passes every check.
Refusal checkMapName(std::string_view name) {
    if (name.empty())
        return std::string(kField) +
               " is empty: the game would load no map. Give the name of a map, such as q2dm1.";
    if (auto refusal = checkConsoleWord(kField, name, kMaxMapName))
        return refusal;
    const std::string named = std::string(kField) + " " + quotedValue(name);
    if (name.find('+') != std::string_view::npos)
        return named + " holds a \"+\": the game would cut the name there.";
    if (name.starts_with('*'))
        return named + " begins with \"*\", which the game drops.";
    for (const NotAMap& n : kNotMaps)
        if (name.ends_with(n.ending))
            return named + " ends in \"" + std::string(n.ending) + "\": the game would " +
                   std::string(n.instead) + " instead of loading a map.";
    return std::nullopt;
}

// Only one ending is removed: "x.bsp.bsp" gives "x.bsp".
std::string typedMapName(std::string_view typed) {
    constexpr std::string_view kEnding = ".bsp";
    if (text::endsWith(typed, kEnding, true))
        typed.remove_suffix(kEnding.size());
    return std::string(typed);
}

// A field that still matches the chosen map exactly is kept whole, so a chosen name ending in
// ".bsp" is not cut. Otherwise the field counts as typed: with "q2dm1" chosen, "q2dm1.bsp" gives
// "q2dm1".
std::string mapOfField(std::string_view field, std::string_view chosen) {
    return !chosen.empty() && field == chosen ? std::string(field) : typedMapName(field);
}

} // namespace vexo
