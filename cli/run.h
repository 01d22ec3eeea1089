// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "environment.h"
#include "exit_status.h"
#include "machine.h"
#include "options.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vexo::cli {

// Runs the wizard's pages on the options, in the wizard's order, and then the launch.
int run(const Options& options, Machine& machine, const Environment& env, std::ostream& out,
        std::ostream& err);

// Parses the arguments (without the program name) and runs them.
int run(const std::vector<std::string>& args, Machine& machine, const Environment& env,
        std::ostream& out, std::ostream& err);

} // namespace vexo::cli
