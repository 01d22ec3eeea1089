// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for driving the real forms: controls found by object name or a failed case, steps run
// inside the modal loop a blocking call opens, and the checks every window suite makes after each
// case.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "bots_page.h"
#include "directories_dialog.h"
#include "fake_machine.h"
#include "map_dialog.h"
#include "match_settings_page.h"
#include "scripted_dialogs.h"
#include "wizard.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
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

// The seven forms by the names their Designer files give them: page 1, its dialogs, pages 2 to 5.
inline const QStringList kForms{"TForm1", "TMap",   "TDirectory", "TForm2",
                                "TForm3", "TForm4", "TForm5"};

// Fails the running case with `why`; the case goes on.
void failCase(const QString& why);

// A hidden stand-in for a control a form lacks, deleted with the form; nullptr for a type that
// cannot stand alone (a form).
template <class T> T* standIn(const QObject* form) {
    using Made = std::conditional_t<std::is_same_v<T, QAbstractButton>, QPushButton, T>;
    if constexpr (std::is_default_constructible_v<Made>) {
        auto* made = new Made;
        auto* owner = const_cast<QObject*>(form);
        if constexpr (std::is_base_of_v<QWidget, Made>)
            made->setParent(qobject_cast<QWidget*>(owner));
        else
            made->setParent(owner);
        return made;
    } else {
        return nullptr;
    }
}

// A control the form must have, found by the name its Designer file gives it among the form's own
// controls, not those of a dialog or page made as its child. A name the form lacks fails the case,
// which goes on with a stand-in, so that one wrong name ends neither the case nor the run.
template <class T = QWidget> T* control(const QObject* form, const QString& name) {
    if (form != nullptr) {
        for (T* found : form->findChildren<T*>(name)) {
            const QObject* above = found->parent();
            while (above != nullptr && above != form &&
                   qobject_cast<const QDialog*>(above) == nullptr)
                above = above->parent();
            if (above == form)
                return found;
        }
    }
    failCase(QStringLiteral("%1 has no %2 named %3")
                 .arg(form != nullptr ? form->objectName() : QStringLiteral("nothing"),
                      QLatin1String(T::staticMetaObject.className()), name));
    return standIn<T>(form);
}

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

// Closes every modal window left open by a failed step, `after` the start, so the blocking calls
// return; each one fails the case (`report`). A window that refuses to close is hidden, which ends
// its loop as well.
class Watchdog : public QObject {
public:
    explicit Watchdog(std::chrono::milliseconds after = std::chrono::seconds(20),
                      std::function<void(const QString&)> report = failCase);
    void start() { timer_.start(); }
    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// What a thread did to what another owns: an event sent straight to a window's object (a widget
// shown or hidden, a property set) from a thread other than the window's, and Qt's warnings of such
// use (a timer started or a child made across threads). Qt says nothing or only warns, and goes
// on, so each case collects them and fails on them at its end.
class ThreadMisuse : public QObject {
public:
    // From now on.
    void watch();
    // What was done since watch(), which ends.
    QStringList stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// How far each case's wizard is started: page 1 shown (without the splash), the seven forms
// created but hidden (for a suite that drives a later page directly), or nothing yet (for a suite
// that takes the start-up's steps itself).
enum class Page1 { Shown, Hidden, NotCreated };

// The wizard as the program starts it, on Windows paths, with its seven forms; page 1 shown
// (without the splash) unless `page1` says otherwise.
std::unique_ptr<app::Wizard> startWizard(Machine& machine, pages::Dialogs& dialogs,
                                         Page1 page1 = Page1::Shown,
                                         PathStyle style = windowsPaths(), std::string home = {},
                                         Result<VexoSettings> settings = VexoSettings{});

// What every window suite shares: the wizard started on a fake machine before each case, message
// boxes and file dialogs answered by the case, and a watchdog for a failed step. After each case
// no modal window may be left open, every message shown must have been taken by the case, no
// window may outlive the wizard, and no thread may have used what another owns.
class WizardSuite : public QObject {
    Q_OBJECT

public:
    explicit WizardSuite(Page1 page1 = Page1::Shown, PathStyle style = windowsPaths(),
                         std::string home = {})
        : page1_(page1), style_(std::move(style)), home_(std::move(home)) {}

protected:
    FakeMachine& machine() { return *machine_; }
    ScriptedDialogs& dialogs() { return *dialogs_; }
    app::Wizard& wizard() { return *wizard_; }
    pages::WizardContext& ctx() { return wizard_->context(); }
    pages::TForm1* page1() { return wizard_->mainWindow(); }
    // The forms page 1 opens itself.
    pages::TMap* mapDialog() { return formOf<pages::TMap>(*wizard_); }
    pages::TDirectory* directoriesDialog() { return formOf<pages::TDirectory>(*wizard_); }
    // "&Set Directory" on page 1, with `step` run on the directories dialog it opens.
    void setDirectory(std::function<void(QWidget*)> step) {
        onNextModal(QStringLiteral("TDirectory"), std::move(step));
        click(page1(), pages::TForm1::kSetDirectory);
    }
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
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<app::Wizard> wizard_;
    Watchdog watchdog_;
    ThreadMisuse threadMisuse_;
};

} // namespace vexo::testing
