// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "page_chain.h"
#include "page_one_dialogs.h"
#include "settings_text.h"
#include "splashsource.h"
#include "wizard_context.h"

#include <QApplication>

#include <chrono>
#include <memory>
#include <string>

namespace vexo::pages {
class Dialogs;
class TForm1;
} // namespace vexo::pages

namespace vexo::app {

// Start-up in its steps, so that tests and benchmarks can take them one at a time: the splash,
// the seven forms, then page 1 as the main window. Destroying it removes every window.
class Wizard {
public:
    // `dialogs` shows every message box and file dialog of the forms. `settings` are the user's
    // settings file as read, or why it could not be.
    Wizard(Machine& machine, pages::Dialogs& dialogs, const PathStyle& style, std::string home,
           Result<VexoSettings> settings, std::string workingDirectory = {});
    ~Wizard();
    Wizard(const Wizard&) = delete;
    Wizard& operator=(const Wizard&) = delete;

    // Shows the splash and lets it paint before the slow part begins.
    void showSplash();
    // Takes the directories to start with (looking for installs when the user has confirmed
    // none), then creates the forms, hidden, in the order Form1, Map, Directory, Form2, Form3,
    // Form4, Form5, and the chain of pages 2 to 5 that page 1's "&Next" runs.
    void createForms();
    // Shows page 1, which is given the splash: it goes `splashDelay` later.
    void showMainWindow(std::chrono::milliseconds splashDelay);

    pages::WizardContext& context() { return ctx_; }
    pages::TForm1* mainWindow() const { return form1_.get(); }
    // The splash while it stands, else nullptr.
    QWidget* splash() const;

private:
    void chooseStartingDirectories();

    pages::WizardContext ctx_;
    pages::Dialogs& dialogs_;
    EnteredDirectories remembered_;
    std::string defaultQuake2Dir_;
    QString settingsProblem_;
    // The splash until page 1 shows and takes it.
    std::unique_ptr<Tsplash> splash_;
    // Page 1 owns the other forms; the two below use them, and go before it.
    std::unique_ptr<pages::TForm1> form1_;
    std::unique_ptr<pages::ShownDialogs> pageOneDialogs_;
    std::unique_ptr<pages::PageChain> chain_;
};

// A handler's escaping error is shown in an error box by `dialogs`; the program goes on.
class WizardApplication : public QApplication {
public:
    WizardApplication(int& argc, char** argv, pages::Dialogs& dialogs);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    pages::Dialogs& dialogs_;
};

// The program: start-up, the wizard until page 1 closes, and an error box for anything that
// escapes. Always 0.
int runWizard(QApplication& app, Machine& machine, pages::Dialogs& dialogs,
              std::chrono::milliseconds splashDelay);

} // namespace vexo::app
