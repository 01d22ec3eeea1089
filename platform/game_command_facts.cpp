// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_command_facts.h"

#include "folder_listing.h"
#include "path_tests.h"
#include "system_text.h"
#include "text.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace vexo {

// Splits PATH at each ':' and tries the folders in PATH order, so the first absolute folder
// holding a program wins. For example, "/usr/bin::bin:/opt" tries "/usr/bin" and "/opt", and skips
// the empty entry and "bin".
std::string findOnPath(const std::string& name) {
#ifndef _WIN32
    // Only absolute folders of the PATH: a relative one would name another folder once the game
    // starts in the Quake II directory.
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        // The last entry has no ':' after it, so min stops the removal at the end. For example,
        // rest "/opt" with folder size 4 removes min(4, 5) = 4 bytes and leaves rest empty.
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + name;
        if (isProgram(candidate))
            return candidate;
    }
    return {};
#else
    // Qt does the search; the name goes through decodeFileName, and the result comes back with
    // native separators, "" when nothing is found.
    return encodeFileName(
        QDir::toNativeSeparators(QStandardPaths::findExecutable(decodeFileName(name))));
#endif
}

GamePrograms findGamePrograms(const std::string& quake2Dir) {
    GamePrograms programs;
    const std::string native = inside(quake2Dir, "quake2");
    programs.native = isProgram(native);
    // Set when a file named quake2 is there but isProgram does not accept it.
    programs.nativeCannotRun = !programs.native && isFile(native);
    // Folders are skipped, and the name is kept as the listing spells it; the first match in
    // listing order is used.
    for (const auto& e : listFolder(quake2Dir)) {
        if (!e.directory && text::equalsIgnoringCase(e.name, "quake2.exe")) {
            programs.windows = e.name;
            break;
        }
    }
    return programs;
}

} // namespace vexo
