// The wizard's start-up as the user waits for it, without the splash delay: the splash, the seven
// forms, page 1 shown; it ends once page 1 is painted, the splash is gone and nothing is left to
// do, the same point at which the floor ends.
#include "Unit1.h"
#include "platform.h"
#include "quit_when_shown.h"
#include "wizard.h"

#include <chrono>

int main(int argc, char** argv) {
    vexo::app::WizardApplication app(argc, argv);
    vexo::SystemPlatform platform;
    vexo::app::Wizard wizard(platform, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::readTourneySettings(vexo::settingsFilePath()));
    wizard.showSplash();
    wizard.createForms();
    wizard.showMainWindow(std::chrono::milliseconds(0));
    new vexo::bench::QuitWhenShown(wizard.mainWindow(),
                                   [&wizard] { return wizard.splash() == nullptr; });
    return QApplication::exec();
}
