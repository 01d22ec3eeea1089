// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's start-up as the user waits for it, without the splash delay: the splash, the seven
// forms, page 1 shown; it ends once page 1 is painted, the splash is gone and nothing is left to
// do, the same point at which the floor ends. With --splash it ends once the splash, the first
// thing the user sees, is painted.
#include "bots_page.h"
#include "dialogs.h"
#include "platform.h"
#include "quit_when_shown.h"
#include "settings_file.h"
#include "wizard.h"

#include <chrono>
#include <cstring>

int main(int argc, char** argv) {
    vexo::pages::StandardDialogs dialogs;
    vexo::app::WizardApplication app(argc, argv, dialogs);
    const bool splashOnly = argc > 1 && std::strcmp(argv[1], "--splash") == 0;
    vexo::SystemPlatform platform(vexo::settingsFilePath(), vexo::userFoldersOfThisMachine());
    vexo::app::Wizard wizard(platform, dialogs, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::readSettingsFile(vexo::settingsFilePath()));
    if (splashOnly) {
        vexo::bench::QuitWhenPainted painted(QStringLiteral("Tsplash"));
        wizard.showSplash();
        return QApplication::exec();
    }
    wizard.showSplash();
    wizard.createForms();
    wizard.showMainWindow(std::chrono::milliseconds(0));
    new vexo::bench::QuitWhenShown(wizard.mainWindow(),
                                   [&wizard] { return wizard.splash() == nullptr; });
    return QApplication::exec();
}
