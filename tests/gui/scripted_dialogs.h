// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <utility>

namespace vexo::testing {

// The message boxes and file dialogs as a case answers them. A message is recorded instead of
// shown (one that asks to go on is answered with OK); a file or folder dialog records the folder
// it opens in and gives the next answer queued, and is cancelled when none is. With `realBoxes`
// the message boxes are Qt's own, for a case that answers them itself.
class ScriptedDialogs : public pages::Dialogs {
public:
    bool realBoxes = false;

    void setNextFile(std::optional<QString> file) { files_.push_back(std::move(file)); }
    void setNextFolder(std::optional<QString> folder) { folders_.push_back(std::move(folder)); }
    // The answer to the next question that asks to go on; OK when none is queued.
    void setNextAnswer(bool goOn) { answers_.push_back(goOn); }
    // What was shown since the last call: the messages (confirmations among them), the error
    // boxes, the folders the file and folder dialogs opened in.
    QStringList takeMessages() { return std::exchange(messages_, {}); }
    QStringList takeErrors() { return std::exchange(errors_, {}); }
    QStringList takeFileDialogDirectories() { return std::exchange(directories_, {}); }

    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    std::optional<QString> openFile(QWidget* parent, const QString& directory,
                                    const QString& filter) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& directory) override;

private:
    pages::StandardDialogs real_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> folders_;
    std::deque<bool> answers_;
    QStringList messages_;
    QStringList errors_;
    QStringList directories_;
};

} // namespace vexo::testing
