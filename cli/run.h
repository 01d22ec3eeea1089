// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "install_places.h"
#include "machine.h"
#include "options.h"
#include "path_style.h"
#include "platform.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vexo::cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
// --find-installs and --list-maps found nothing.
inline constexpr int kExitNothingFound = 1;
inline constexpr int kExitRefused = 2;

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

// Runs the wizard's pages on the options, in the wizard's order, and then the launch.
int run(const Options& options, Machine& machine, const Environment& env, std::ostream& out,
        std::ostream& err);

// Parses the arguments (without the program name) and runs them.
int run(const std::vector<std::string>& args, Machine& machine, const Environment& env,
        std::ostream& out, std::ostream& err);

} // namespace vexo::cli
