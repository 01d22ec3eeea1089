// SPDX-License-Identifier: GPL-3.0-or-later
#include "user_folders.h"

#include "system_text.h"

#include <QDir>
#include <QFile>

namespace vexo {
namespace {

#ifndef _WIN32
// An unset, empty or relative value falls back. For example, XDG_STATE_HOME="state" gives home +
// "/.local/state".
std::string xdg(const char* variable, const QString& fallback) {
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        value = fallback;
    return encodeFileName(value);
}
#endif

} // namespace

UserFolders userFoldersOfThisMachine() {
    const QString home = QDir::homePath();
    UserFolders f;
    f.home = encodeFileName(home);
#ifdef _WIN32
    // An unset LOCALAPPDATA leaves both data and state homes empty, and writeFiles then sets no
    // state directory.
    f.dataHome = f.stateHome = encodeFileName(qEnvironmentVariable("LOCALAPPDATA"));
#else
    f.dataHome = xdg("XDG_DATA_HOME", home + QStringLiteral("/.local/share"));
    f.stateHome = xdg("XDG_STATE_HOME", home + QStringLiteral("/.local/state"));
#endif
    return f;
}

// For example, a stateHome of "/home/a/.local/state" gives "/home/a/.local/state/vexo/game.log".
std::string gameLogFilePath(const UserFolders& folders) {
#ifdef _WIN32
    return folders.stateHome + "\\Vexo\\game.log";
#else
    return folders.stateHome + "/vexo/game.log";
#endif
}

} // namespace vexo
