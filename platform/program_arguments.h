// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

namespace vexo {

// The arguments after the program's name, as Vexo holds text: on POSIX the bytes as given; on
// Windows read as the UTF-16 they were typed in and held as UTF-8, so that a folder named in any
// script survives whatever the system's code page.
std::vector<std::string> programArguments(int argc, char** argv);

// Standard output and error as on other systems: on Windows a line ends in "\n" alone and a
// console shows the UTF-8 written to it (its code page is given back when the program ends).
void useUtf8Streams();

} // namespace vexo
