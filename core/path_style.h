// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

namespace vexo {

// How paths are spelled on the machine the files are written for. The rules of the wizard are the
// same on every system; only the separator, the game program and the letter case of names differ.
struct PathStyle {
    char separator;
    std::string gameProgram;
    bool windows;

    bool isSeparator(char c) const { return c == separator || (windows && c == '/'); }
};

PathStyle windowsPaths();
PathStyle posixPaths();
PathStyle nativePaths();

// Whether a path is absolute in the style: it begins with a separator, or on Windows with a drive.
bool isAbsolute(std::string_view path, const PathStyle& style);

// `path` with every "/" spelled as the style's separator: a path from a file dialog, which gives
// "/" on every system, as the user's system spells it.
std::string withStyleSeparators(std::string_view path, const PathStyle& style);

// `name` inside `dir`: one separator between them when `dir` is not empty, `name` as it is.
std::string pathInside(std::string_view dir, std::string_view name, const PathStyle& style);

// The Quake II directory the wizard starts with: "c:\quake2\" on Windows, else home + "/quake2/".
std::string defaultQuake2Dir(const PathStyle& style, std::string_view home);

} // namespace vexo
