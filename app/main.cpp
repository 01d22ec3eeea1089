#include "platform.h"
#include "wizard.h"

#include <chrono>

int main(int argc, char** argv) {
    vexo::app::WizardApplication app(argc, argv);
    vexo::SystemPlatform platform;
    return vexo::app::runWizard(app, platform, std::chrono::seconds(2));
}
