// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"
#include "desktop_windows.h"
#include "dialogs.h"
#include "platform.h"
#include "wizard.h"

#include <csignal>
#include <memory>

int main(int argc, char** argv) {
#ifdef SIGXFSZ
    // A file size limit (ulimit -f) makes a write fail with EFBIG, said as any other failure,
    // rather than end the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    vexo::app::identifyProgram();
    if (const auto status = vexo::app::answerWithoutWindows(argc, argv))
        return *status;
    vexo::pages::StandardDialogs dialogs;
    // A display that cannot be reached is said before Qt would abort.
    auto opening = std::make_unique<vexo::app::OpeningDisplay>(argc, argv);
    vexo::app::WizardApplication app(argc, argv, dialogs);
    opening.reset();
    // Read again without the options the application object took for itself.
    const auto commandLine = vexo::app::parseWizardCommandLine(QApplication::arguments());
    if (const auto status = vexo::app::answer(commandLine))
        return *status;
    vexo::app::dressWindows(app);
    vexo::SystemPlatform platform(vexo::settingsFilePath(), vexo::userFoldersOfThisMachine());
    return vexo::app::runWizard(app, platform, dialogs, commandLine.splashDelay);
}
