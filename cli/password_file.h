// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <iosfwd>
#include <string>

namespace vexo::cli {

// --tourney-password-file: the password as the first line of a file, or of standard input for
// "-", so that it never stands on the command line, where every user of the machine can read it.
// Refused when there is nothing to read, when it is empty or when it is more than one line.
Result<std::string> passwordFromFile(const std::string& file, std::istream* input);

} // namespace vexo::cli
