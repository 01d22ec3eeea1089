// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vexo {

// What the game's console holds. A line of 1024 bytes or more overflows its line buffer, a token
// of 128 characters or more is emptied, and a script of 8192 bytes or more is dropped whole.
inline constexpr std::size_t kMaxConsoleLine = 1023;
inline constexpr std::size_t kMaxConsoleToken = 127;
inline constexpr std::size_t kMaxScript = 8191;

// The longest values the files can carry. The player's client copies a map's "NAME.bsp" with its
// end into 32 bytes when the level loads (the server's "maps/NAME.bsp" has 64); a player's
// "name\skin" is kept in 64 bytes, with names of up to 15 characters.
inline constexpr std::size_t kMaxMapName = 27;
inline constexpr std::size_t kMaxGameDirectory = 63;
inline constexpr std::size_t kMaxSetting = 63; // the tourney password and master server
inline constexpr std::size_t kMaxLimit = 16;   // the time and frag limits
inline constexpr std::size_t kMaxSkinName = 47;

// The game's console splits a line at blanks and at every byte outside printable ASCII, a
// semicolon outside quotes starts a new command, a word that begins with "//" comments out the
// rest of the line, and "$name" outside quotes is replaced by a variable's value. A value spliced
// unquoted into a console line (a map or directory name, a key, a password, a host) must
// therefore be one plain word of that kind.
bool isConsoleWord(std::string_view value);

// Limits are spliced into "set" lines: blanks are harmless there, but a quote, a semicolon, a
// "$" or a control character would change the value or start another command.
bool isConsoleValue(std::string_view value);

// The message for a field whose value fails the test or is longer than `maxLength`, or nothing
// when it passes. The value itself is never repeated: it may be a password.
Refusal checkConsoleWord(std::string_view field, std::string_view value, std::size_t maxLength);
Refusal checkConsoleValue(std::string_view field, std::string_view value, std::size_t maxLength);

// The one rule for a value that a message shows, in every front end: control characters, bytes
// that are not UTF-8 and the Unicode controls of text direction are shown escaped ("\n", "\x1B",
// "\u202E"), every other character as it is. A message then never moves the cursor, rings, starts
// a new line or turns its text around, whatever a path or a name holds.
std::string shownValue(std::string_view value);
// The same, cut after `maxCharacters`: for a line another program printed.
std::string shownText(std::string_view text, std::size_t maxCharacters);
// The same in double quotes and cut short when long, so that a refusal never prints a whole
// pasted file.
std::string quotedValue(std::string_view value);

} // namespace vexo
