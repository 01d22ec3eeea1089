// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a path names on this machine, without following a failure further: each is false for an
// empty path and for one that cannot be looked at.
#include <string>

namespace vexo {

bool exists(const std::string& path);
bool isFolder(const std::string& path);
bool isFile(const std::string& path);
// A file this user may run.
bool isProgram(const std::string& path);

// `name` inside the folder `dir`, in this machine's spelling.
std::string inside(const std::string& dir, const std::string& name);

} // namespace vexo
