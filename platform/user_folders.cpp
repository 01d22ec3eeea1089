// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_folders.h"

#include "system_text.h"

#include <QDir>

#include <cstdlib>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace vexo {
namespace {

#ifndef _WIN32
// The variable's bytes as they are: Qt's text of them would turn a byte that is not UTF-8 into
// U+FFFD, which names another folder.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string xdg(const char* name, const std::string& fallback) {
    const std::string value = variable(name);
    return value.empty() || value.front() != '/' ? fallback : value;
}

std::string homeOfThisUser() {
    // A relative HOME names no folder of its own, as for the launch's state folder.
    if (std::string home = variable("HOME"); !home.empty() && home.front() == '/')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/";
}
#endif

} // namespace

UserFolders userFoldersOfThisMachine() {
    UserFolders f;
#ifdef _WIN32
    f.home = encodeFileName(QDir::homePath());
    f.dataHome = f.stateHome = encodeFileName(qEnvironmentVariable("LOCALAPPDATA"));
    // Shown to the user as the settings file's folder: in the system's own separators.
    f.configHome = encodeFileName(QDir::toNativeSeparators(qEnvironmentVariable("APPDATA")));
#else
    f.home = homeOfThisUser();
    f.dataHome = xdg("XDG_DATA_HOME", f.home + "/.local/share");
    f.stateHome = xdg("XDG_STATE_HOME", f.home + "/.local/state");
    f.configHome = xdg("XDG_CONFIG_HOME", f.home + "/.config");
#endif
    return f;
}

std::string gameLogFilePath(const UserFolders& folders) {
#ifdef _WIN32
    return folders.stateHome + "\\Vexo\\game.log";
#else
    return folders.stateHome + "/vexo/game.log";
#endif
}

} // namespace vexo
