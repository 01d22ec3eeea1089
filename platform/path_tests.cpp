// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_tests.h"

#include "path_style.h"
#include "system_text.h"

#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vexo {

namespace fs = std::filesystem;

// Passing an error_code makes fs::exists answer false instead of throwing when the path cannot be
// examined, and the empty test comes first so an empty name never reaches the filesystem.
bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(stdPath(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(stdPath(path), ec);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(stdPath(path), ec);
}

bool isProgram(const std::string& path) {
#ifdef _WIN32
    return isFile(path);
#else
    // On POSIX, access with X_OK asks whether the real user may execute the file; on Windows any
    // regular file counts as a program.
    return isFile(path) && ::access(path.c_str(), X_OK) == 0;
#endif
}

std::string inside(const std::string& dir, const std::string& name) {
    return pathInside(dir, name, nativePaths());
}

} // namespace vexo
