// SPDX-License-Identifier: GPL-3.0-or-later
#include "listings.h"

#include "console_text.h"
#include "exit_status.h"
#include "install_listing.h"
#include "map_list.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace vexo::cli {
namespace {

// Why the install search found nothing: the folders it looked in, in its order.
std::string noInstallFound(SearchPlaces places, const std::string& remembered) {
    // The remembered folder is put among the places so that the message lists it where the search
    // looked.
    if (!remembered.empty())
        places.remembered = {remembered};
    std::string said = "No Quake II install found. Looked in:\n";
    std::vector<std::string> named;
    // One folder can appear as more than one root; each is named once, at its first place in the
    // search order.
    for (const auto& root : searchRoots(places, steamRoots(places))) {
        if (std::find(named.begin(), named.end(), root.path) != named.end())
            continue;
        named.push_back(root.path);
        said += "  " + shownValue(root.path);
        if (root.depth > 0)
            said += " (and its folders, " + std::to_string(root.depth) + " levels down)";
        said += '\n';
    }
    if (!places.style.windows)
        said += "  the Steam libraries that a Steam folder's steamapps/libraryfolders.vdf lists\n";
    return said;
}

// Why the map scan found nothing: the game directories it looked in, as the game searches them.
std::string noMapFound(const Directories& d, const PathStyle& style) {
    // Folders are joined by plain concatenation, with no separator added between quake2Dir and the
    // next part.
    return "No map found in " + shownValue(d.quake2Dir + d.gladiatorDir) + " and " +
           shownValue(d.quake2Dir + "baseq2") +
           " (pak0.pak to pak9.pak, and the .bsp files below maps" + style.separator + ").\n";
}

} // namespace

// The listing goes to out even when it is empty; the notes go to err either way, and an empty
// result also names the places looked in.
int listInstalls(Machine& machine, const std::string& remembered, const SearchPlaces& places,
                 const PathStyle& style, std::ostream& out, std::ostream& err) {
    std::vector<std::string> notes;
    const auto installs = machine.findInstalls(remembered, notes);
    out << formatInstalls(installs, style);
    for (const auto& note : notes)
        err << note << '\n';
    if (!installs.empty())
        return kExitDone;
    err << noInstallFound(places, remembered);
    return kExitNothingFound;
}

// Works like listInstalls: the listing goes to out in the chosen form, the notes go to err, and
// status 1 follows when no map was found.
int listMaps(Machine& machine, const Directories& directories, bool json, const PathStyle& style,
             std::ostream& out, std::ostream& err) {
    std::vector<std::string> notes;
    const auto maps = machine.findMaps(directories, notes);
    out << (json ? formatMapsAsJson(maps) : formatMapsAsText(maps));
    for (const auto& note : notes)
        err << note << '\n';
    if (!maps.empty())
        return kExitDone;
    err << noMapFound(directories, style);
    return kExitNothingFound;
}

} // namespace vexo::cli
