// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// A command line split into words as a Windows program reads its own (the rules of the C runtime
// and CommandLineToArgvW); words are separated by spaces and tabs, and blanks before the first
// word are skipped.
// - The first word, the program, is a path: double quotes only keep blanks in it (they may quote
//   a part of it) and are dropped; a backslash is always itself, before a quote too.
// - In every later word a double quote opens or closes a quoted part, which keeps blanks; inside
//   one, two double quotes are one literal quote. Backslashes are themselves, except before a
//   double quote: 2n backslashes there are n backslashes and the quote opens or closes; 2n+1 are
//   n backslashes and a literal quote.
// - A quote never closed runs to the end of the line.
// Every other byte is kept as it is, UTF-8 or not.
std::vector<std::string> splitWindowsCommandLine(std::string_view line);

// A word as it is written in such a command line so that the split gives it back whole: as it
// is when it is not empty and holds no blank or double quote, else in double quotes with the
// backslashes before a quote doubled. A program word (`program`) cannot hold a double quote
// (Windows file names do not) and is only quoted.
std::string windowsCommandWord(std::string_view word, bool program);

} // namespace vexo
