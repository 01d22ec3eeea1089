// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// vexo-cli --find-installs and --list-maps. A listing goes to stdout alone, so that scripts read
// it as it is; nothing found is said on stderr, with the places looked in, and is status 1.
#include "directories.h"
#include "install_places.h"
#include "machine.h"
#include "path_style.h"

#include <iosfwd>
#include <string>

namespace vexo::cli {

// The Quake II installs of the machine, best first, the remembered one among them.
int listInstalls(Machine& machine, const std::string& remembered, const SearchPlaces& places,
                 const PathStyle& style, std::ostream& out, std::ostream& err);

// Every map the game can load for the match, as text or as JSON.
int listMaps(Machine& machine, const Directories& directories, bool json, const PathStyle& style,
             std::ostream& out, std::ostream& err);

} // namespace vexo::cli
