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

std::string findOnPath(const std::string& name) {
#ifndef _WIN32
    // Only absolute folders of the PATH: a relative one would name another folder once the game
    // starts in the Quake II directory.
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::string_view folder = rest.substr(0, rest.find(':'));
        rest.remove_prefix(std::min(rest.size(), folder.size() + 1));
        if (folder.empty() || folder.front() != '/')
            continue;
        const std::string candidate = std::string(folder) + "/" + name;
        if (isProgram(candidate))
            return candidate;
    }
    return {};
#else
    return encodeFileName(
        QDir::toNativeSeparators(QStandardPaths::findExecutable(decodeFileName(name))));
#endif
}

GameCommandFacts gatherGameCommandFacts(const std::string& quake2Dir,
                                        const std::vector<std::string>& settingWords) {
    GameCommandFacts facts;
    const PathStyle style = nativePaths();
    if (!settingWords.empty()) {
        if (isBareProgramName(settingWords.front(), style))
            facts.commandOnPath = findOnPath(settingWords.front());
        return facts;
    }
    const std::string native = inside(quake2Dir, "quake2");
    facts.nativeProgram = !style.windows && isProgram(native);
    facts.nativeCannotRun = !style.windows && !facts.nativeProgram && isFile(native);
    if (facts.nativeProgram || style.windows)
        return facts;
    for (const auto& e : listFolder(quake2Dir)) {
        if (!e.directory && text::equalsIgnoringCase(e.name, "quake2.exe")) {
            facts.windowsProgram = e.name;
            break;
        }
    }
    if (!facts.windowsProgram.empty())
        facts.wine = findOnPath("wine");
    return facts;
}

Result<LaunchRequest> gameLaunchRequest(const std::string& quake2Dir,
                                        const std::string& commandSetting) {
    const auto words = splitGameCommand(commandSetting);
    if (!words)
        return Result<LaunchRequest>::refused(words.message());
    return resolveGameCommand(*words, quake2Dir, gatherGameCommandFacts(quake2Dir, *words),
                              nativePaths());
}

} // namespace vexo
