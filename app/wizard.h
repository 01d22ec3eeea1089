// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "page_chain.h"
#include "page_one_dialogs.h"
#include "settings_text.h"
#include "splashsource.h"
#include "wizard_context.h"

#include <QApplication>
#include <QPointer>

#include <chrono>
#include <memory>
#include <string>

namespace vexo::pages {
class TForm1;
} // namespace vexo::pages

namespace vexo::app {

// Start-up in its steps, so that tests and benchmarks can take them one at a time: the splash,
// the seven forms, then page 1 as the main window. Destroying it removes every window.
class Wizard {
public:
    // `settings` are the user's settings file as read, or why it could not be.
    Wizard(Machine& machine, const PathStyle& style, std::string home,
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
    // Shows page 1; the splash goes `splashDelay` later.
    void showMainWindow(std::chrono::milliseconds splashDelay);

    pages::WizardContext& context() { return ctx_; }
    pages::TForm1* mainWindow() const { return form1_.get(); }
    Tsplash* splash() const { return splash_.data(); }

private:
    void chooseStartingDirectories();

    pages::WizardContext ctx_;
    EnteredDirectories remembered_;
    std::string defaultQuake2Dir_;
    QString settingsProblem_;
    QPointer<Tsplash> splash_;
    std::unique_ptr<pages::TForm1> form1_;
    std::unique_ptr<pages::PageChain> chain_;
    std::unique_ptr<pages::ShownDialogs> dialogs_;
};

// A handler's escaping error is shown in an error box; the program goes on.
class WizardApplication : public QApplication {
public:
    WizardApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program: start-up, the wizard until page 1 closes, and an error box for anything that
// escapes. Always 0.
int runWizard(QApplication& app, Machine& machine, std::chrono::milliseconds splashDelay);

} // namespace vexo::app
