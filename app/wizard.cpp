// SPDX-License-Identifier: GPL-3.0-or-later
#include "wizard.h"

#include "bots_page.h"
#include "core_text.h"
#include "dialogs.h"
#include "install_ranking.h"
#include "match_settings_page.h"
#include "platform.h"
#include "settings_file.h"
#include "splashsource.h"
#include "team_orders_page.h"
#include "team_rosters_page.h"
#include "team_skins_page.h"
#include "unusable_settings.h"

#include <exception>

namespace vexo::app {

Wizard::Wizard(Machine& machine, pages::Dialogs& dialogs, const PathStyle& style, std::string home,
               Result<VexoSettings> settings, std::string workingDirectory)
    : dialogs_(dialogs), defaultQuake2Dir_(defaultQuake2Dir(style, home)) {
    ctx_.state = initialState(defaultQuake2Dir_);
    ctx_.style = style;
    ctx_.machine = &machine;
    ctx_.workingDirectory = std::move(workingDirectory);
    ctx_.home = home;
    if (settings) {
        // The lines of the file it cannot use are named at the start; what they may hold is not
        // taken from the file: a tourney match is refused, the directories are those found.
        ctx_.settings = tourneySettingsOf(*settings);
        ctx_.gameCommand = settings->gameCommand;
        if (!cannotTake(*settings, directoryKeys(), "The directories dialog"))
            remembered_ = settings->directories;
        settingsProblem_ = pages::fromCore(unusableLinesMessage(*settings));
    } else {
        // The wizard runs on without the file's settings; a tourney match is refused for want of
        // its password.
        ctx_.settings = settings.problem();
        settingsProblem_ = pages::fromCore(settings.message());
    }
}

Wizard::~Wizard() = default;

void Wizard::showSplash() {
    splash_ = std::make_unique<Tsplash>();
    splash_->show();
    QApplication::processEvents();
}

QWidget* Wizard::splash() const {
    if (splash_)
        return splash_.get();
    return form1_ ? form1_->splash() : nullptr;
}

void Wizard::chooseStartingDirectories() {
    EnteredDirectories fields = initialEnteredDirectories(defaultQuake2Dir_, ctx_.style);
    if (!remembered_.quake2Dir.empty())
        fields = remembered_;
    else if (std::vector<std::string> notes;
             auto best = fieldsOfBestInstall(ctx_.machine->findInstalls({}, notes), ctx_.style))
        fields = *best;
    // Fields kept from another machine may no longer be acceptable here.
    if (auto dirs = normaliseDirectories(fields, ctx_.style, ctx_.workingDirectory, ctx_.home)) {
        ctx_.startingFields = fields;
        ctx_.state.directories = dirs.value();
    } else {
        ctx_.startingFields = initialEnteredDirectories(defaultQuake2Dir_, ctx_.style);
    }
}

void Wizard::createForms() {
    chooseStartingDirectories();
    form1_ = std::make_unique<pages::TForm1>(ctx_, dialogs_);
    // Page 1's two dialogs, the map dialog and the directories dialog, are its children.
    pageOneDialogs_ = std::make_unique<pages::ShownDialogs>(ctx_, dialogs_, form1_.get());
    form1_->setDialogs(*pageOneDialogs_);
    // Page 1 owns the later pages. Each is the parent of the one after it, which is placed over
    // it.
    auto* form2 = new pages::TForm2(dialogs_, form1_.get());
    auto* form3 = new pages::TForm3(ctx_.style, dialogs_, form2);
    auto* form4 = new pages::TForm4(dialogs_, form3);
    auto* form5 = new pages::TForm5(dialogs_, form4);
    chain_ = std::make_unique<pages::PageChain>(*form2, *form3, *form4, *form5, ctx_.style,
                                                ctx_.settings);
    form1_->setLaterPages(*chain_);
}

void Wizard::showMainWindow(std::chrono::milliseconds splashDelay) {
    form1_->setSplash(std::move(splash_), splashDelay);
    form1_->setStartMessage(settingsProblem_);
    form1_->show();
}

WizardApplication::WizardApplication(int& argc, char** argv, pages::Dialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs) {}

bool WizardApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        dialogs_.error(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return false;
}

int runWizard(QApplication& app, Machine& machine, pages::Dialogs& dialogs,
              std::chrono::milliseconds splashDelay) {
    try {
        Wizard wizard(machine, dialogs, nativePaths(), homeDirectory(),
                      readSettingsFile(settingsFilePath()), workingDirectory());
        // Without its delay the splash would only flash while the forms are made.
        if (splashDelay > std::chrono::milliseconds(0))
            wizard.showSplash();
        wizard.createForms();
        wizard.showMainWindow(splashDelay);
        app.exec();
    } catch (const std::exception& e) {
        dialogs.error(nullptr, QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

} // namespace vexo::app
