// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <iosfwd>
#include <string>

namespace vexo::cli {

// --tourney-password-file: the password as the first line of a file, or of standard input for
// "-", so that it never stands on the command line, where every user of the machine can read it.
// Only the first line is read; the rest is left alone. Refused, with the system's reason, when it
// cannot be read, and when the first line is empty or longer than any password.
Result<std::string> passwordFromFile(const std::string& file, std::istream* input);

} // namespace vexo::cli
