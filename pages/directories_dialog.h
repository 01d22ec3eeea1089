#pragma once
#include "directories.h"
#include "install_checks.h"
#include "wizard_context.h"

#include <QDialog>

#include <array>
#include <memory>
#include <string>

class QAction;
class QLineEdit;

namespace Ui {
class TDirectory;
}

namespace vexo::pages {

// The directories dialog (TDirectory) of page 1's "&Set Directory": the Quake II, Gladiator and
// tourney directories and the command that starts the game. Each field is marked, as the user
// types, with whether it holds what it should. OK normalises the directories, keeps the fields
// for the next start and closes, only when they are acceptable; closing it any other way is a
// cancel and the fields go back to what was last confirmed.
class TDirectory : public QDialog {
    Q_OBJECT

public:
    explicit TDirectory(WizardContext& ctx, QWidget* parent = nullptr);
    ~TDirectory() override;

    // What was confirmed with OK.
    const Directories& directories() const { return confirmed_; }
    const std::string& gameCommand() const { return confirmedCommand_; }

    void reject() override;

protected:
    // The disk may have changed since the dialog was last open.
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();                 // "OK"
    void browseFolder(QLineEdit& field); // the folders' "..." buttons Button2, Button3, Button4
    void Button5Click();                 // the game command's "...": a program
    void showMarks();

    EnteredDirectories entered() const;
    void showFields(const EnteredDirectories& fields, const std::string& command);

    std::unique_ptr<Ui::TDirectory> ui;
    WizardContext& ctx_;
    EnteredDirectories confirmedFields_;
    Directories confirmed_;
    std::string confirmedCommand_;
    std::array<QAction*, 4> marks_{}; // beside Edit1 .. Edit4
};

} // namespace vexo::pages
