// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace vexo::pages {

// Every message box and file or folder dialog of the wizard goes through here, so that tests can
// answer them without a real dialog: a queued answer is used (and recorded) instead of showing one.
class Dialogs {
public:
    // A modal message with one OK button.
    static void message(QWidget* parent, const QString& text);
    // A modal message with one OK button that asks to go on: true for OK, false when the box is
    // closed instead (its title bar, Alt+F4, Escape).
    static bool confirm(QWidget* parent, const QString& text);
    // A modal error box with one OK button: a failure of the machine, not a refused choice.
    static void error(QWidget* parent, const QString& text);
    // A file chosen in a file-open dialog, or nothing when cancelled.
    static std::optional<QString> openFile(QWidget* parent, const QString& directory,
                                           const QString& filter);
    // A folder chosen in a folder dialog, or nothing when cancelled.
    static std::optional<QString> chooseFolder(QWidget* parent, const QString& directory);

    // Test hooks.
    static void setTestMode(bool on);
    static void setNextFile(std::optional<QString> file); // nullopt: the dialog is cancelled
    static void setNextFolder(std::optional<QString> folder);
    // The messages shown since the last call, confirmations among them (each answered with OK).
    static QStringList takeMessages();
    static QStringList takeErrors(); // likewise, the error boxes
    static QStringList takeFileDialogDirectories();

private:
    Dialogs() = delete;
};

} // namespace vexo::pages
