// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "install_places.h"
#include "path_style.h"

#include <iosfwd>
#include <string>

namespace vexo::cli {

// Where the command runs: the machine's paths, the home directory the default Quake II directory
// lies in, the settings file, the folder a relative Quake II directory is taken from, and the
// places the install search looks in (named when it finds nothing).
struct Environment {
    PathStyle style = nativePaths();
    std::string home;
    std::string settingsFile;
    std::string workingDirectory;
    SearchPlaces installPlaces = {};
    std::istream* input = nullptr; // standard input, for --tourney-password-file -
};

} // namespace vexo::cli
