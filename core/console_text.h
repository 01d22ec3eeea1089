#pragma once
#include "result.h"

#include <string_view>

namespace vexo {

// The game's console splits a line at blanks and at every byte outside printable ASCII, a
// semicolon outside quotes starts a new command, and a word that begins with "//" comments out the
// rest of the line. A value spliced unquoted into a console line (a map or directory name, a key,
// a password, a host) must therefore be one plain word that does not begin with "//".
bool isConsoleWord(std::string_view value);

// Limits are spliced into "set" lines and quoted lines: blanks are harmless there, but a quote, a
// semicolon or a control character would end the value or start another command.
bool isConsoleValue(std::string_view value);

// The message for a field whose value fails the test, or nothing when it passes.
Refusal checkConsoleWord(std::string_view field, std::string_view value);
Refusal checkConsoleValue(std::string_view field, std::string_view value);

} // namespace vexo
