// SPDX-License-Identifier: GPL-3.0-or-later
#include "map_list.h"

#include "console_text.h"
#include "text.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace vexo {
namespace {

void appendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u >= 0x7f) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", u);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

// Sorts pairs of (lowered name, index), so each name is lowered once. The spelled name breaks
// ties, so "Q2DM1" comes before "q2dm1". Maps with identical names may come out in either order.
// The maps are then moved into their new order.
void sortMaps(std::vector<FoundMap>& maps) {
    std::vector<std::pair<std::string, std::size_t>> keys;
    keys.reserve(maps.size());
    for (std::size_t i = 0; i < maps.size(); ++i)
        keys.emplace_back(text::asciiLowered(maps[i].name), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        return std::tie(a.first, maps[a.second].name) < std::tie(b.first, maps[b.second].name);
    });
    std::vector<FoundMap> sorted;
    sorted.reserve(maps.size());
    for (const auto& k : keys)
        sorted.push_back(std::move(maps[k.second]));
    maps = std::move(sorted);
}

// The source goes through `shownValue`, while the name and title are written as they are.
std::string formatMapsAsText(const std::vector<FoundMap>& maps) {
    std::string out;
    for (const FoundMap& m : maps)
        out += m.name + '\t' + m.title + '\t' + (m.botNavigation ? "aas" : "-") + '\t' +
               shownValue(m.source) + '\n';
    return out;
}

std::string formatMapsAsJson(const std::vector<FoundMap>& maps) {
    std::string out = "[";
    for (std::size_t i = 0; i < maps.size(); ++i) {
        // Every object but the first is preceded by a comma, and each starts on its own indented
        // line.
        out += i == 0 ? "\n  {\"name\": " : ",\n  {\"name\": ";
        appendJsonString(out, maps[i].name);
        out += ", \"title\": ";
        appendJsonString(out, maps[i].title);
        out += maps[i].botNavigation ? ", \"aas\": true, \"source\": "
                                     : ", \"aas\": false, \"source\": ";
        appendJsonString(out, maps[i].source);
        out += '}';
    }
    // An empty list gives "[]" followed by a newline.
    out += maps.empty() ? "]\n" : "\n]\n";
    return out;
}

std::string formatNote(const FileNote& note) {
    return shownValue(note.file) + ": " + note.reason;
}

} // namespace vexo
