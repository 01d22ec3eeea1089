// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vexo::fuzz {

// One command as the game's console runs it: the command's name, then its arguments.
using Command = std::vector<std::string>;

// The game's console reading a script: a command ends at a line feed, or at a semicolon outside
// double quotes; within it, a double quote opens a token that runs to the next quote, "//" at the
// start of a token comments out the rest, and every other token ends at a byte <= ' ' (the game
// compares signed chars, so bytes from 0x80 up separate tokens too). A zero byte ends the text.
// A command in which "$" stands outside quotes gets a last token that no file means: the game
// would put a variable's value there. Commands without tokens are left out.
std::vector<Command> consoleCommands(std::string_view text);

// The tokens of one command's text, as above but without looking for command ends.
Command consoleTokens(std::string_view command);

// Aborts when the tokenizer disagrees with a table of known cases; the fuzzers call it first.
void checkTokenizer();

} // namespace vexo::fuzz
