// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>

#include <optional>

class QWidget;

namespace vexo::pages {

// Every message box and file or folder dialog of the wizard, shown over `parent`. Each page and
// dialog is given one when it is made: the program's shows Qt's own boxes and dialogs
// (`StandardDialogs`), a test answers them itself.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal message with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A modal message with one OK button that asks to go on: true for OK, false when the box is
    // closed instead (its title bar, Alt+F4, Escape).
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A modal error box with one OK button: a failure of the machine, not a refused choice.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // A file chosen in a file-open dialog, or nothing when cancelled.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& directory,
                                            const QString& filter) = 0;
    // A folder chosen in a folder dialog, or nothing when cancelled.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& directory) = 0;
};

// Qt's message boxes and file dialogs, as the user sees them.
class StandardDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const QString& directory,
                                    const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& directory) override;
};

} // namespace vexo::pages
