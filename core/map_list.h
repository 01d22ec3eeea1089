// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// A map the game can load, as the map chooser and vexo-cli --list-maps show it.
struct FoundMap {
    std::string name;           // as the game takes it: the path under maps/ without ".bsp"
    std::string title;          // worldspawn's message, printable ASCII; empty when it has none
    bool botNavigation = false; // the Gladiator bot finds the map's .aas file
    std::string source; // where the game finds it: "baseq2/pak0.pak", "gladiator/maps/dm/x.bsp"
    bool operator==(const FoundMap&) const = default;
};

// A file that was skipped, and why.
struct FileNote {
    std::string file; // as in FoundMap::source; a file in a pak as "baseq2/pak0.pak (maps/x.bsp)"
    std::string reason;
    bool operator==(const FileNote&) const = default;
};

// By name without regard to letter case, then as spelled.
void sortMaps(std::vector<FoundMap>& maps);

// One map a line: name, title, "aas" or "-", source, separated by tabs.
std::string formatMapsAsText(const std::vector<FoundMap>& maps);
// A JSON array of {"name", "title", "aas" (true or false), "source"} objects. Bytes outside
// printable ASCII are written as \u escapes of the character with that number, so the output is
// ASCII whatever the names hold.
std::string formatMapsAsJson(const std::vector<FoundMap>& maps);
// "FILE: REASON".
std::string formatNote(const FileNote& note);

} // namespace vexo
