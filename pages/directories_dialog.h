// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "directories.h"
#include "install_checks.h"
#include "wizard_context.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <string>

class QAction;
class QLineEdit;

namespace Ui {
class TDirectory;
}

namespace vexo::pages {

class Dialogs;

// The directories dialog (TDirectory) of page 1's "&Set Directory": the Quake II, Gladiator and
// tourney directories and the command that starts the game. It takes the wizard's context for the
// fields to start with and the machine that marks them, and the boxes and choosers it opens. Each
// field is marked, as the user types, with whether it holds what it should; the game directories
// typed inside the Quake II directory follow it as it is typed. OK refuses a field that can never
// work and keeps the dialog open on it; else it normalises the directories, keeps the fields for
// the next start and hands back the directories and the command; closing it any other way is a
// cancel and the fields go back to what was last confirmed.
class TDirectory : public QDialog {
    Q_OBJECT

public:
    // The controls' names, which the form gives them, for the tests that find them.
    static inline const QString kQuake2Dir = QStringLiteral("Edit1");
    static inline const QString kGladiatorDir = QStringLiteral("Edit2");
    static inline const QString kTourneyDir = QStringLiteral("Edit3");
    static inline const QString kGameCommand = QStringLiteral("Edit4");
    static inline const QString kOk = QStringLiteral("Button1");
    static inline const QString kBrowseQuake2Dir = QStringLiteral("Button2");
    static inline const QString kBrowseGladiatorDir = QStringLiteral("Button3");
    static inline const QString kBrowseTourneyDir = QStringLiteral("Button4");
    static inline const QString kBrowseGameCommand = QStringLiteral("Button5");
    // Each field's mark: an action inside the field, its data true when the field holds what it
    // should, its tooltip the reason.
    static QString markOf(const QString& field) { return field + QStringLiteral("Mark"); }

    TDirectory(const WizardContext& ctx, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TDirectory() override;

    // Shows the dialog until the user confirms the fields or closes it.
    std::optional<ConfirmedDirectories> run();

    void reject() override;

protected:
    // The disk may have changed since the dialog was last open.
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();                // "OK"
    void browseFolder(QLineEdit& edit); // the folders' "..." buttons Button2, Button3, Button4
    void Button5Click();                // the game command's "...": a program
    void showMarks();
    void quake2FieldChanged(); // Edit1
    void rememberParts();      // Edit2, Edit3

    EnteredDirectories entered() const; // as typed
    EnteredDirectories meant() const;   // "~" taken as the home folder
    void showFields(const EnteredDirectories& fields, const std::string& command);

    std::unique_ptr<Ui::TDirectory> ui;
    const WizardContext& ctx_;
    Dialogs& dialogs_;
    EnteredDirectories confirmedFields_;
    Directories confirmed_;
    std::string confirmedCommand_;
    std::array<QAction*, 4> marks_{}; // beside Edit1 .. Edit4
    // Edit2 and Edit3 inside Edit1 as the user last set them: what follows Edit1.
    std::array<std::optional<std::string>, 2> parts_{};
};

} // namespace vexo::pages
