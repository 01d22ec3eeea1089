#include "install_finder.h"
#include "run.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
    // Settings and file names are read through QtCore; no event loop is run.
    QCoreApplication app(argc, argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    const vexo::cli::Environment env{vexo::nativePaths(), vexo::homeDirectory(),
                                     vexo::settingsFilePath(), vexo::workingDirectory(),
                                     vexo::searchPlacesOfThisMachine({})};
    vexo::SystemPlatform platform(env.settingsFile, vexo::userFoldersOfThisMachine());
    return vexo::cli::run(args, platform, env, std::cout, std::cerr);
}
