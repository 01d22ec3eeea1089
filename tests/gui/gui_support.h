// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for driving the real forms: controls found by object name or a loud failure, and steps
// run inside the modal loop a blocking call opens.
#include <QAbstractButton>
#include <QApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "bots_page.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "form_controls.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "wizard.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Core values in a failed comparison, as text.
namespace QTest {
template <> inline char* toString(const std::string& s) {
    return qstrdup(QByteArray::fromStdString(s).replace("\n", "\\n").constData());
}
template <> inline char* toString(const std::vector<std::string>& list) {
    QByteArray text = "{";
    for (const auto& s : list)
        text += (text.size() > 1 ? ", \"" : "\"") + QByteArray::fromStdString(s) + "\"";
    return qstrdup(text + "}");
}
} // namespace QTest

namespace vexo::testing {

// A control the form must have, found as the page code finds it; a missing one is a broken form,
// not a failed check.
using pages::control;

// A form page 1 makes, found by its class: its two dialogs and page 2 (TMap, TDirectory, TForm2).
template <class Form> Form* formOf(const app::Wizard& wizard) {
    const QString name = QString::fromLatin1(Form::staticMetaObject.className()).section("::", -1);
    return control<Form>(wizard.mainWindow(), name);
}

// Entry `n`, counted from 1, of a family of controls' names (TForm1::kBotBoxes ...).
template <std::size_t N> const QString& nth(const std::array<QString, N>& names, int n) {
    return names.at(static_cast<std::size_t>(n - 1));
}

// A click as the user makes it: only on a control that is shown and enabled.
void click(const QObject* form, const QString& button);

// The controls the keyboard reaches from the window's first one, in order, as far as the chain
// goes: those shown and enabled that take the focus by Tab.
QStringList keyboardOrder(QWidget* window);

// A line edit's text replaced by `text`, typed key by key.
void type(const QObject* form, const QString& edit, const QString& text);

// Runs `step` on the next modal window once the call that blocks on it has opened it. Schedule it
// before the click that blocks.
void onNextModal(std::function<void(QWidget* modal)> step);
// The same, for a step that expects the form of that object name; another one fails the case.
void onNextModal(const QString& form, std::function<void(QWidget* modal)> step);

// Closes every modal window left open by a failed step, so the blocking calls return.
class Watchdog : public QObject {
public:
    Watchdog();
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// How far each case's wizard is started: page 1 shown (without the splash), the seven forms
// created but hidden (for a suite that drives a later page directly), or nothing yet (for a suite
// that takes the start-up's steps itself).
enum class Page1 { Shown, Hidden, NotCreated };

// The wizard as the program starts it, on Windows paths, with its seven forms; page 1 shown
// (without the splash) unless `page1` says otherwise.
std::unique_ptr<app::Wizard> startWizard(Machine& machine, Page1 page1 = Page1::Shown,
                                         PathStyle style = windowsPaths(), std::string home = {},
                                         Result<VexoSettings> settings = VexoSettings{});

// What every window suite shares: the wizard started on a fake machine before each case, message
// boxes and file dialogs answered by the case, and a watchdog for a failed step. After each case
// no modal window may be left open, every message shown must have been taken by the case, and no
// window may outlive the wizard.
class WizardSuite : public QObject {
    Q_OBJECT

public:
    explicit WizardSuite(Page1 page1 = Page1::Shown, PathStyle style = windowsPaths(),
                         std::string home = {})
        : page1_(page1), style_(std::move(style)), home_(std::move(home)) {}

protected:
    FakeMachine& machine() { return *machine_; }
    app::Wizard& wizard() { return *wizard_; }
    pages::WizardContext& ctx() { return wizard_->context(); }
    pages::TForm1* page1() { return wizard_->mainWindow(); }
    // The forms page 1 opens itself.
    pages::TMap* mapDialog() { return formOf<pages::TMap>(*wizard_); }
    pages::TDirectory* directoriesDialog() { return formOf<pages::TDirectory>(*wizard_); }
    // For a case that needs its own machine: before the wizard starts.
    virtual void prepare(FakeMachine&) {}

private slots:
    void init();
    void cleanup();

private:
    Page1 page1_;
    PathStyle style_;
    std::string home_;
    std::unique_ptr<FakeMachine> machine_;
    std::unique_ptr<app::Wizard> wizard_;
    Watchdog watchdog_;
};

} // namespace vexo::testing
