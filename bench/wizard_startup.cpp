// The wizard's start-up as the user waits for it, without the splash delay: the splash, the seven
// forms, page 1 shown, then, once nothing is left to do (page 1 painted, the splash gone), quit.
#include "Unit1.h"
#include "platform.h"
#include "wizard.h"

#include <QTimer>

#include <chrono>
#include <functional>

int main(int argc, char** argv) {
    vexo::app::WizardApplication app(argc, argv);
    vexo::SystemPlatform platform;
    vexo::app::Wizard wizard(platform, vexo::nativePaths(), vexo::homeDirectory(),
                             vexo::readTourneySettings(vexo::settingsFilePath()));
    wizard.showSplash();
    wizard.createForms();
    wizard.showMainWindow(std::chrono::milliseconds(0));
    // A zero timer runs when the event queue is empty.
    std::function<void()> quitWhenIdle = [&] {
        if (wizard.splash() == nullptr && wizard.mainWindow()->isVisible())
            QCoreApplication::quit();
        else
            QTimer::singleShot(0, &app, quitWhenIdle);
    };
    QTimer::singleShot(0, &app, quitWhenIdle);
    return QApplication::exec();
}
