#include "wizard.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "dialogs.h"
#include "splashsource.h"
#include "team_pages.h"

#include <exception>

namespace vexo::app {

Wizard::Wizard(Platform& platform, const PathStyle& style, std::string home,
               TourneySettings settings) {
    ctx_.state = initialState(defaultQuake2Dir(style, home));
    ctx_.style = style;
    ctx_.platform = &platform;
    ctx_.settings = std::move(settings);
}

Wizard::~Wizard() {
    delete splash_.data();
    // Page 1 owns the other forms.
    form1_.reset();
}

void Wizard::showSplash() {
    splash_ = new Tsplash;
    splash_->show();
    QApplication::processEvents();
}

void Wizard::createForms() {
    form1_ = std::make_unique<pages::TForm1>(ctx_);
    ctx_.form1 = form1_.get();
    ctx_.map = new pages::TMap(ctx_, ctx_.form1);
    ctx_.directory = new pages::TDirectory(ctx_, ctx_.form1);
    ctx_.form2 = new pages::TForm2(ctx_, ctx_.form1);
    pages::createTeamPages(ctx_);
}

void Wizard::showMainWindow(std::chrono::milliseconds splashDelay) {
    form1_->setSplash(splash_.data(), splashDelay);
    form1_->show();
}

WizardApplication::WizardApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool WizardApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        pages::Dialogs::error(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

int runWizard(QApplication& app, Platform& platform, std::chrono::milliseconds splashDelay) {
    try {
        Wizard wizard(platform, nativePaths(), homeDirectory(),
                      readTourneySettings(settingsFilePath()));
        wizard.showSplash();
        wizard.createForms();
        wizard.showMainWindow(splashDelay);
        app.exec();
    } catch (const std::exception& e) {
        pages::Dialogs::error(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

} // namespace vexo::app
