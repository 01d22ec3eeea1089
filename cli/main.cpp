// SPDX-License-Identifier: GPL-3.0-or-later
#include "hidden_arguments.h"
#include "install_finder.h"
#include "platform.h"
#include "program_arguments.h"
#include "run.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    // Settings and file names are read through QtCore; no event loop is run.
    QCoreApplication app(argc, argv);
    const std::vector<std::string> args = vexo::programArguments(argc, argv);
    vexo::useUtf8Streams();
    // Blanked in place rather than by starting the program again with other arguments: this
    // process itself runs as long as the game with --wait, and the game's watcher, a fork of it,
    // is made long after this point. Nothing is exposed beyond the first moments of the start;
    // --tourney-password-file not even that.
    vexo::hideArguments(argc, argv);
    const vexo::cli::Environment env{vexo::nativePaths(),
                                     vexo::homeDirectory(),
                                     vexo::settingsFilePath(),
                                     vexo::workingDirectory(),
                                     vexo::searchPlacesOfThisMachine({}),
                                     &std::cin};
    vexo::SystemPlatform platform(env.settingsFile, vexo::userFoldersOfThisMachine());
    return vexo::cli::run(args, platform, env, std::cout, std::cerr);
}
